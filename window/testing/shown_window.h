// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "controls.h"
#include "frm_zorvat.h"

namespace zorvat::window::testing {

// The game's window, shown and exposed, so that platform events reach it.
class ShownWindow {
public:
    ShownWindow();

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
