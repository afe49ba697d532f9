// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "game.h"

#include <string>
#include <string_view>

namespace zorvat {

enum class GameTimer { Timer1, tmrClock };

// The window as the event procedures see it: the game it owns, and the few operations on its
// controls that the procedures ask for.
class GameWindow {
public:
    explicit GameWindow(const Playfield& court)
        : game_{.field = court, .steps = {}, .memory = {}} {}
    virtual ~GameWindow() = default;

    Game& game() { return game_; }
    const Game& game() const { return game_; }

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

private:
    Game game_;
};

} // namespace zorvat
