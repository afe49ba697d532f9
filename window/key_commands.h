// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QKeyEvent>

namespace zorvat::window {

enum class KeyCommand { None, StartStop, Finish };

// The command a key press gives: Space clicks Start/Stop, the platform's Quit sequence (Ctrl+Q on
// Linux, and wherever the platform names none) clicks Finish. Only the first press of a held key
// counts, so holding Space does not start and stop play over and over.
KeyCommand keyCommand(const QKeyEvent& press);

} // namespace zorvat::window
