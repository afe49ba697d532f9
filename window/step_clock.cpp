// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "step_clock.h"

namespace zorvat::window {

void StepClock::start(Clock::time_point now) {
    running_ = true;
    origin_ = now;
    taken_ = 0;
}

} // namespace zorvat::window
