// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "playfield.h"

#include <string>
#include <string_view>

namespace zorvat {

enum class GameTimer { Timer1, tmrClock };

// The few window operations the event procedures use. The window owns the court, the motion
// record and the procedures' memory; the rules borrow them for the length of one call.
class GameWindow {
public:
    virtual ~GameWindow() = default;

    virtual Playfield& playfield() = 0;
    virtual GameState& gameState() = 0;
    virtual ProcedureState& procedureState() = 0;

    virtual std::string startCaption() const = 0;
    virtual void setStartCaption(std::string_view caption) = 0;
    virtual void setStartBold(bool bold) = 0;
    virtual void setSecondsCaption(std::string_view caption) = 0;

    // A timer switched on first expires one interval later.
    virtual void setTimerEnabled(GameTimer timer, bool enabled) = 0;

    // Modal: returns once the player has dismissed the message.
    virtual void showMessage(std::string_view text) = 0;

    // Ends the program; no event procedure runs after it.
    virtual void terminate() = 0;

    // A digit pattern such as "00": at least as many digits as the pattern has zeros.
    virtual std::string formatNumber(int value, std::string_view pattern) const;
};

std::string formatWithPattern(int value, std::string_view pattern);

} // namespace zorvat
