// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>

namespace zorvat::window::testing {

// Runs `action` from inside the application's event loop and returns the status the loop ends
// with; 99 when nothing ends it within ten seconds.
int runEventLoop(const std::function<void()>& action);

} // namespace zorvat::window::testing
