// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "clock.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>

namespace zorvat {

std::string formatWithPattern(int value, std::string_view pattern) {
    const auto minDigits = static_cast<std::size_t>(std::ranges::count(pattern, '0'));
    char digits[16];
    const long long magnitude = std::llabs(static_cast<long long>(value));
    const auto* const end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    const auto length = static_cast<std::size_t>(end - digits);

    std::string text = value < 0 ? "-" : "";
    text.append(minDigits > length ? minDigits - length : 0, '0');
    text.append(digits, length);
    return text;
}

void tmrClock_Timer(GameWindow& window) {
    std::int16_t& secondCount = window.game().memory.secondCount;
    if (secondCount == std::numeric_limits<std::int16_t>::max()) {
        throw NumericOverflow("the seconds count passed 32767");
    }
    ++secondCount;
    window.setSecondsCaption(formatWithPattern(secondCount, "00"));
}

} // namespace zorvat
