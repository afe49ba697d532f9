// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "game_window.h"

namespace zorvat {

// One second of running play: counts it and shows the count with at least two digits.
void tmrClock_Timer(GameWindow& window);

} // namespace zorvat
