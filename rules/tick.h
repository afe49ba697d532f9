// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "game_window.h"

namespace zorvat {

inline constexpr std::string_view kMissMessage = "You missed the ball!";

// Puts the ball in the middle of the court, half way down the end wall.
void serve(Playfield& field);

// One step of play, run on every expiry of the 5 ms timer.
void Timer1_Timer(GameWindow& window);

} // namespace zorvat
