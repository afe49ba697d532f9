// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "controls.h"
#include "frm_zorvat.h"

namespace zorvat::window::testing {

// Where the steps of play read the time. Held, the time stands still unless the test moves it on:
// no step comes due however slowly the test types or clicks, so that only the expiries of Timer1
// the test fires, and the time it lets pass, move the game.
enum class StepTime { Real, Held };

// The game's window, shown and exposed, so that platform events reach it.
class ShownWindow {
public:
    explicit ShownWindow(StepTime steps = StepTime::Real);

    // With the steps held, the time they read. Declared before the window, whose clock reads it,
    // so that it outlives the window.
    PlaySteps::Clock::time_point heldTime = PlaySteps::Clock::now();
    FrmZorvat window;
    bool exposed = false;
    Controls controls{window};

    Playfield& field() { return window.adapter().game().field; }
    GameState& state() { return window.adapter().game().steps; }

    QWidget* child(const QString& name) { return widgetNamed(window, name); }
    QLabel* label(const QString& name) { return window.findChild<QLabel*>(name); }
    QTimer* timer(const QString& name) { return window.findChild<QTimer*>(name); }
    void click(const QString& labelName) { testing::click(label(labelName)); }
};

} // namespace zorvat::window::testing
