// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "play_control.h"

#include <Qt>

// Keys, buttons and modifiers in the codes the event procedures take.
namespace zorvat::window {

// The virtual-key code of a Qt key (Up is 38, Down 40), or 0 for a key without one here.
std::int16_t virtualKeyCode(int qtKey);

// Left 1, right 2, middle 4.
MouseButtons buttonState(Qt::MouseButtons buttons);

// Shift 1, Control 2, Alt 4.
KeyModifiers shiftState(Qt::KeyboardModifiers modifiers);

} // namespace zorvat::window
