// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "game_window.h"
#include "window_controls.h"

#include <QIcon>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <functional>

class QMessageBox;

namespace zorvat::window {

// Gives the rules the window: it owns the game and carries out what the procedures ask of the
// controls.
class WindowAdapter final : public GameWindow {
public:
    WindowAdapter(WindowControls controls, const Playfield& court);

    std::string startCaption() const override;
    void setStartCaption(std::string_view caption) override;
    void setStartBold(bool bold) override;
    void setSecondsCaption(std::string_view caption) override;
    void setTimerEnabled(GameTimer timer, bool enabled) override;
    void showMessage(std::string_view text) override;
    void terminate() override;

    // Stops everything and leaves the event loop with status 0; nothing is routed afterwards.
    void endProgram();

    bool isShowingMessage() const { return showingMessage_; }
    // The messages shown so far, the one showing now among them.
    int messagesShown() const { return messagesShown_; }
    bool hasEnded() const { return ended_; }

    // Told whenever Timer1 is switched on or off.
    void setTimer1Switched(std::function<void(bool on)> switched) {
        timer1Switched_ = std::move(switched);
    }

    // Runs one event procedure. Overflowing arithmetic stops the procedure where it happened,
    // keeping what it wrote so far, and the program goes on; exceptions never reach Qt.
    template <class Procedure> void run(Procedure&& procedure) noexcept;

private:
    struct Terminated {};

    void shareOkIcon(QMessageBox& box);

    WindowControls controls_;
    QIcon okIcon_;
    bool showingMessage_ = false;
    int messagesShown_ = 0;
    bool ended_ = false;
    std::function<void(bool)> timer1Switched_;
};

template <class Procedure> void WindowAdapter::run(Procedure&& procedure) noexcept {
    if (ended_) {
        return;
    }
    try {
        procedure(static_cast<GameWindow&>(*this));
    } catch (const NumericOverflow&) {
    } catch (const Terminated&) {
    }
}

} // namespace zorvat::window
