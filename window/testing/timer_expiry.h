// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QTimer>

namespace zorvat::window::testing {

// Delivers one expiry of a running timer the way its own timer event would, through the
// window's connection; false, delivering nothing, when the timer is stopped.
bool fire(QTimer* timer);

// Holds back the real expiries of the timers it guards, so that every expiry they see is one
// fired through the gate.
class ExpiryGate : public QObject {
public:
    void guard(QTimer* timer);
    bool fire(QTimer* timer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool open_ = false;
};

} // namespace zorvat::window::testing
