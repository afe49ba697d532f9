// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "game_window.h"

// The event procedures, and the window's event that calls each (window/frm_zorvat.cpp):
//
//   window event                                 procedure         declared in
//   window built, before it is shown             Form_Load         here
//   Start/Stop clicked, or Space pressed         lblStart_Click    here
//   Finish clicked, or Quit (Ctrl+Q) pressed     lblFinish_Click   here
//   pointer moved over the window                Form_MouseMove    here
//   key pressed, a held key's repeats too        Form_KeyDown      here
//   key let go, a held key only at its end       Form_KeyUp        here
//   Timer1 expired (every 5 ms)                  Timer1_Timer      tick.h
//   tmrClock expired (every second)              tmrClock_Timer    clock.h
//
// While the miss message is open, Timer1, Space and Quit call nothing. Every procedure runs
// through WindowAdapter::run(), where an overflow stops the procedure but not the program; all
// but Form_Load and tmrClock_Timer also pass FrmZorvat::route(), which asks for the paint of what
// they changed.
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
