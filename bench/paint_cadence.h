// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "paint_watch.h"

namespace zorvat::bench {

// The cadence while playing without a pointer, the game's beside the floor's: the interval
// between paints that show the ball, how many ticks each shows and the interval between ticks,
// against a frame of `frame` ms.
void printCadence(double frame, const PaintWatch& game, const PaintWatch& floor);

} // namespace zorvat::bench
