// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

// The game window beside the toolkit's floor: how soon a pointer move is painted, beside a bare
// widget that repaints at once and one that paces its repaints by the game's rule, at 125, 1000
// and 50 moves a second; and the processor used while playing, beside a bare widget that moves a
// circle every 5 ms and repaints once a frame. They run in one process, in alternating rounds,
// so that the machine's load falls on all alike.
//
//   --latency-moves N   moves per rate and window (600 unless told; 0 skips the latency)
//   --floor-rounds N    alternating rounds of play (6 unless told; 0 skips the floor)
//   --floor-seconds N   seconds of one round (3 unless told)
//   --mouse-hz N        the simulated player's moves a second while playing (125 unless told)
namespace zorvat::bench {

void measureAgainstFloors(int argc, char** argv);

} // namespace zorvat::bench
