// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>
#include <chrono>

namespace zorvat::window {

// How long one frame lasts on the screen the widget is shown on: 60 frames a second where the
// screen reports no rate, kept between 5 and 40 ms and rounded up to the steady clock's ticks.
std::chrono::steady_clock::duration screenFrame(const QWidget& widget);

} // namespace zorvat::window
