// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>
#include <chrono>

namespace zorvat::window {

// One frame of the screen a widget is shown on (60 a second where the screen says nothing),
// held between 5 and 40 ms, rounded up to the steady clock's resolution.
std::chrono::steady_clock::duration screenFrame(const QWidget& widget);

} // namespace zorvat::window
