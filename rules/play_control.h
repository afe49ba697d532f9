// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "game_window.h"

namespace zorvat {

inline constexpr std::string_view kStartCaption = "Start";
inline constexpr std::string_view kStopCaption = "Stop";

inline constexpr std::int16_t kKeyUp = 38;
inline constexpr std::int16_t kKeyDown = 40;

// Pointer buttons and modifier keys as bit sets; the procedures accept them but ignore them.
using MouseButtons = std::int16_t;
using KeyModifiers = std::int16_t;

void Form_Load(GameWindow& window);
void lblStart_Click(GameWindow& window);
void lblFinish_Click(GameWindow& window);
void Form_MouseMove(GameWindow& window, MouseButtons Button, KeyModifiers Shift, float X, float Y);
void Form_KeyDown(GameWindow& window, std::int16_t KeyCode, KeyModifiers Shift);
void Form_KeyUp(GameWindow& window, std::int16_t KeyCode, KeyModifiers Shift);

} // namespace zorvat
