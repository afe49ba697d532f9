// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "command_label.h"
#include "score_box.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace zorvat::window {

// The controls the window creates, kept as they are made; each has its layout name as its
// object name, for tools outside the program.
struct WindowControls {
    QWidget* form = nullptr;
    ScoreBox* fraTimeAndScore = nullptr;
    CommandLabel* lblFinish = nullptr;
    CommandLabel* lblStart = nullptr;
    QLabel* lblSeconds = nullptr;
    QLabel* lblClock = nullptr;
    QTimer* tmrClock = nullptr;
    QTimer* Timer1 = nullptr;
};

// Creates the controls on the form, each from its row of the layout table and in the table's
// order; the court's shapes are painted, not built.
WindowControls buildControls(QWidget* form);

} // namespace zorvat::window
