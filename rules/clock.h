// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "game_window.h"

#include <string>
#include <string_view>

namespace zorvat {

// A digit pattern such as "00": at least as many digits as the pattern has zeros.
std::string formatWithPattern(int value, std::string_view pattern);

// One second of running play: counts it and shows the count with at least two digits.
void tmrClock_Timer(GameWindow& window);

} // namespace zorvat
