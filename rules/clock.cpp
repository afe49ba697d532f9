// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "clock.h"

#include <limits>

namespace zorvat {

void tmrClock_Timer(GameWindow& window) {
    std::int16_t& secondCount = window.procedureState().secondCount;
    if (secondCount == std::numeric_limits<std::int16_t>::max()) {
        throw NumericOverflow("the seconds count passed 32767");
    }
    ++secondCount;
    window.setSecondsCaption(window.formatNumber(secondCount, "00"));
}

} // namespace zorvat
