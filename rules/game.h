// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "playfield.h"

#include <cstdint>

namespace zorvat {

// The seconds counted by the clock and the step the held arrow key gives the paddle.
struct SecondsAndKeyStep {
    std::int16_t secondCount = 0;
    std::int16_t keyStep = 0;
};

// All of one game's data. Its window owns it, so that every game is independent of every other;
// the event procedures work on it for the length of one call.
struct Game {
    Playfield field;          // the court: walls, paddle and ball, and the window's outer width
    GameState steps;          // the ball's steps per tick
    SecondsAndKeyStep memory; // what the event procedures remember between calls
};

} // namespace zorvat
