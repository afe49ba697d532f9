// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "game_window.h"

#include <string>
#include <string_view>

namespace zorvat {

// `value` in decimal, padded with leading zeros to as many digits as `pattern` has zeros: with
// "00", 7 gives "07" and 123 gives "123".
std::string formatWithPattern(int value, std::string_view pattern);

// One second of running play: counts it and shows the count with at least two digits.
void tmrClock_Timer(GameWindow& window);

} // namespace zorvat
