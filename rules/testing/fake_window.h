// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "game_window.h"

#include <functional>
#include <string>
#include <vector>

namespace zorvat::testing {

// A window with no toolkit behind it: it holds the game and records what the rules ask of it.
class FakeWindow : public GameWindow {
public:
    explicit FakeWindow(const Playfield& court = startingCourt()) : GameWindow(court) {}

    std::string startCaption() const override { return startCaption_; }
    void setStartCaption(std::string_view caption) override { startCaption_ = caption; }
    void setStartBold(bool bold) override { startBold_ = bold; }
    void setSecondsCaption(std::string_view caption) override { secondsCaption_ = caption; }

    void setTimerEnabled(GameTimer timer, bool enabled) override {
        (timer == GameTimer::Timer1 ? timer1On_ : clockOn_) = enabled;
    }

    void showMessage(std::string_view text) override {
        messages_.emplace_back(text);
        if (onMessage) {
            onMessage();
        }
    }

    void terminate() override { terminated_ = true; }

    // Runs while the message is "open", before the rules go on.
    std::function<void()> onMessage;

    const std::string& secondsCaption() const { return secondsCaption_; }
    bool startBold() const { return startBold_; }
    bool timer1On() const { return timer1On_; }
    bool clockOn() const { return clockOn_; }
    bool terminated() const { return terminated_; }
    const std::vector<std::string>& messages() const { return messages_; }

private:
    std::string startCaption_ = "Start";
    std::string secondsCaption_ = "00";
    bool startBold_ = false;
    bool timer1On_ = false;
    bool clockOn_ = false;
    bool terminated_ = false;
    std::vector<std::string> messages_;
};

} // namespace zorvat::testing
