// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "game_window.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace zorvat {

std::string GameWindow::formatNumber(int value, std::string_view pattern) const {
    return formatWithPattern(value, pattern);
}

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

} // namespace zorvat
