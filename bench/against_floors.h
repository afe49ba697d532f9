// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "samples.h"

// The game window beside floors that do the same visible work (floor_widget.h), in one process
// and in alternating rounds, so that the machine's load falls on both alike:
// - how soon a pointer move is painted, at 125, 1000 and 50 moves a second, with play stopped
//   (the floor paints a paddle at once) and while playing (the floor also moves a ball);
// - the processor used while playing, with the simulated player's pointer stream and without
//   one (the paddle is then put under the ball between ticks, and never painted);
// - the cadence while playing without a pointer: the interval between paints that show the ball
//   and how many ticks of movement each shows.
namespace zorvat::bench {

struct FloorOptions {
    // --latency-moves N: moves per rate, mode and window (0 skips the latency).
    int latencyMoves = 600;
    // --floor-rounds N: alternating rounds of play in each mode (0 skips them).
    int floorRounds = 6;
    // --floor-seconds N: seconds of one round.
    int floorSeconds = 3;
    // --mouse-hz N: the simulated player's moves a second while playing.
    int mouseHz = 125;
    // --floor-ball-with-pointer 1: the floor also paints the ball's ticks so far with each
    // pointer move, as the game does: what that part of the game's work costs.
    int floorBallWithPointer = 0;
};

void measureAgainstFloors(const FloorOptions& options, const SampleFiles& samples);

} // namespace zorvat::bench
