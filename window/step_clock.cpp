// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "step_clock.h"

#include <algorithm>

namespace zorvat::window {

void StepClock::start(Clock::time_point now) {
    running_ = true;
    origin_ = now;
    taken_ = 0;
}

std::int64_t StepClock::dueCount(Clock::time_point now) const {
    if (!running() || now < origin_) {
        return 0;
    }
    // Steps taken early count against the ones whose points come later.
    return std::max<std::int64_t>(0, (now - origin_) / step_ - taken_);
}

} // namespace zorvat::window
