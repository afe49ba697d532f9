// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>
#include <chrono>

namespace zorvat::window {

// How long the screen the widget is shown on keeps one picture. Where the screen reports no
// rate, it counts 60 pictures a second. The interval is kept between 5 and 40 ms and rounded up
// to the steady clock's ticks.
std::chrono::steady_clock::duration refreshInterval(const QWidget& widget);

} // namespace zorvat::window
