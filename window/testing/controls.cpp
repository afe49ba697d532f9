// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "controls.h"

#include <QTest>

namespace zorvat::window::testing {

QWidget* widgetNamed(QWidget& window, const QString& name) {
    return name == window.objectName() ? &window : window.findChild<QWidget*>(name);
}

Controls::Controls(const QWidget& window)
    : fraTimeAndScore(window.findChild<QWidget*>(QStringLiteral("fraTimeAndScore"))),
      lblStart(window.findChild<QLabel*>(QStringLiteral("lblStart"))),
      lblFinish(window.findChild<QLabel*>(QStringLiteral("lblFinish"))),
      lblSeconds(window.findChild<QLabel*>(QStringLiteral("lblSeconds"))),
      lblClock(window.findChild<QLabel*>(QStringLiteral("lblClock"))),
      Timer1(window.findChild<QTimer*>(QStringLiteral("Timer1"))),
      tmrClock(window.findChild<QTimer*>(QStringLiteral("tmrClock"))) {}

bool Controls::complete() const {
    return fraTimeAndScore && lblStart && lblFinish && lblSeconds && lblClock && Timer1 && tmrClock;
}

void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

} // namespace zorvat::window::testing
