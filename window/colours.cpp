// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "colours.h"

#include <stdexcept>

namespace zorvat::window {

std::optional<QPalette::ColorRole> systemColourRole(Colour colour) {
    switch (colour) {
    case kWindowBackground:
        return QPalette::Base;
    case kWindowText:
        return QPalette::WindowText;
    default:
        // The top bit marks a system colour, so one without a case above throws here instead of
        // being split into channels as if it were plain.
        if (colour & 0x80000000) {
            throw std::invalid_argument("the layout uses no such system colour");
        }
        return std::nullopt;
    }
}

QColor toQColor(Colour colour, const QPalette& palette) {
    if (const auto role = systemColourRole(colour)) {
        return palette.color(*role);
    }
    const auto channel = [colour](int shift) {
        return static_cast<int>((colour >> shift) & 0xFF);
    };
    // Red is the lowest byte: kBlue, 0x00FF0000, gives 0, 0 and 255.
    return QColor(channel(0), channel(8), channel(16));
}

} // namespace zorvat::window
