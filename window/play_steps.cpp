// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "play_steps.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimerEvent>
#include <algorithm>

namespace zorvat::window {

PlaySteps::PlaySteps(QTimer& timer1, QObject* parent)
    : QObject(parent), timer1_(timer1),
      steps_(std::chrono::milliseconds(timer1.interval()), kMostBehind) {
    wakeTimer_.setObjectName(QLatin1StringView(kWakeTimerName));
    wakeTimer_.setSingleShot(true);
    // A step's point must not be woken for early.
    wakeTimer_.setTimerType(Qt::PreciseTimer);
    connect(&wakeTimer_, &QTimer::timeout, this, [this] {
        if (woken_) {
            woken_();
        }
    });
}

// Timer1 is on as the rules switched it, and stays on; the dispatcher forgets its expiries, which
// are the step clock's from now on.
void PlaySteps::switched(bool on) {
    if (!on) {
        steps_.stop();
        wakeTimer_.stop();
        return;
    }
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread())) {
        dispatcher->unregisterTimer(timer1_.timerId());
    }
    steps_.start(clock_());
}

// Each step is one of Timer1's timer events, as the dispatcher would have sent it, so that it
// passes the same filters and reaches the same handlers. One that is held back (by a test's
// gate) ends the run.
void PlaySteps::runDue() {
    steps_.runDue(clock_(), [this](Clock::time_point) {
        QTimerEvent expiry(timer1_.timerId());
        QCoreApplication::sendEvent(&timer1_, &expiry);
    });
}

void PlaySteps::wake(Wake when) {
    if (when == Wake::None || !steps_.running()) {
        wakeTimer_.stop();
        return;
    }
    if (when == Wake::Coarse) {
        wakeTimer_.start(kWithoutFrames);
        return;
    }
    const auto untilNext = std::chrono::ceil<std::chrono::milliseconds>(steps_.next() - clock_());
    wakeTimer_.start(std::max(untilNext, std::chrono::milliseconds(0)));
}

} // namespace zorvat::window
