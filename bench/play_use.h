// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "paint_watch.h"
#include "subjects.h"

#include <string>
#include <vector>

namespace zorvat::bench {

// What one round of play used, in shares of one core, and how often the process woke.
struct RoundUse {
    double percent = 0;
    double userPercent = 0;
    double systemPercent = 0;
    double wakeupsASecond = 0;
};

// What `seconds` of play use, with the simulated player's pointer stream or without one.
RoundUse processorWhilePlaying(const Subject& s, PaintWatch& watch, int seconds, int mouseHz);

// The processor use of rounds of `seconds` each, the game's beside the floor's, against the
// target.
void printProcessor(const std::string& mode, int seconds, const std::vector<RoundUse>& gameRounds,
                    const std::vector<RoundUse>& floorRounds);

} // namespace zorvat::bench
