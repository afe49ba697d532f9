// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>
#include <functional>

namespace zorvat::app {

// Runs `work` once, from the event loop, after the window's first paint has been made and sent
// to the screen: work the window can show without is then no longer in the way of that paint.
// Nothing runs if the window is destroyed before it is painted.
void afterFirstPaint(QWidget& window, std::function<void()> work);

} // namespace zorvat::app
