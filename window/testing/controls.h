// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>
#include <QString>
#include <QTimer>
#include <QWidget>

// The window's controls looked up by their names, as a tool outside the program finds them.
namespace zorvat::window::testing {

// The window itself when the name is the window's, else its child of that name; null if none.
QWidget* widgetNamed(QWidget& window, const QString& name);

struct Controls {
    explicit Controls(const QWidget& window);

    // Every control below was found.
    bool complete() const;

    QWidget* fraTimeAndScore;
    QLabel* lblStart;
    QLabel* lblFinish;
    QLabel* lblSeconds;
    QLabel* lblClock;
    QTimer* Timer1;
    QTimer* tmrClock;
};

// A click with the left button, as the player makes it.
void click(QWidget* widget);

} // namespace zorvat::window::testing
