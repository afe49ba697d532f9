// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "timer_expiry.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QTimerEvent>

namespace zorvat::window::testing {

bool fire(QTimer* timer) {
    if (!timer->isActive()) {
        return false;
    }
    QTimerEvent expiry(timer->timerId());
    QCoreApplication::sendEvent(timer, &expiry);
    return true;
}

void ExpiryGate::guard(QTimer* timer) {
    timer->installEventFilter(this);
}

bool ExpiryGate::fire(QTimer* timer) {
    const QScopedValueRollback open(open_, true);
    return testing::fire(timer);
}

bool ExpiryGate::eventFilter(QObject*, QEvent* event) {
    return event->type() == QEvent::Timer && !open_;
}

} // namespace zorvat::window::testing
