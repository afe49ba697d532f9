// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "samples.h"
#include "subjects.h"

namespace zorvat::bench {

// How soon a pointer move is painted, in the game window and in its floor by turns, at 125, 1000
// and 50 moves a second: with play stopped (only the pointer changes the court) or while playing.
void measureLatency(const Subject& game, const Subject& floor, int moves, bool playing,
                    const SampleFiles& samples);

} // namespace zorvat::bench
