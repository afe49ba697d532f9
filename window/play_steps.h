// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "step_clock.h"

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

namespace zorvat::window {

// Timer1's 5 ms expiries, computed on demand rather than woken for. Timer1 stays on while the
// rules keep it on, but the event dispatcher no longer wakes for it: each step is delivered as
// one of its own timer events when a frame, the player or the seconds clock needs the court as
// it is, every step due by then in order. Where no frame comes to ask, a timer of its own wakes
// for the steps: at the next step's point while none is wanted, at a coarse interval while one
// is wanted but may not come (the window hidden, the compositor holding its frames).
class PlaySteps : public QObject {
public:
    using Clock = StepClock::Clock;

    // Where no frame comes, the steps still run at least this often.
    static constexpr std::chrono::milliseconds kWithoutFrames{50};
    // Steps due for longer than this are dropped, not caught up: the process was stopped or the
    // machine paused. Play goes on from then, as a timer that woke late would. Frames and the
    // coarse wake never leave that many due.
    static constexpr std::chrono::milliseconds kMostBehind{250};
    static_assert(kMostBehind > 2 * kWithoutFrames);
    // The object name of the timer that wakes for the steps.
    static constexpr const char* kWakeTimerName = "stepWakeTimer";

    PlaySteps(QTimer& timer1, QObject* parent);

    // Where the steps read the time; a test drives it by hand.
    void setClock(std::function<Clock::time_point()> clock) { clock_ = std::move(clock); }
    // Called when the steps' own timer runs out, for the window to run the steps due.
    void setWoken(std::function<void()> woken) { woken_ = std::move(woken); }

    // The rules switched Timer1 on or off.
    void switched(bool on);
    bool running() const { return steps_.running(); }
    // Delivers every step due by now, each as an expiry of Timer1, in order.
    void runDue();
    // Timer1's expiry is being handled: that is the next step, due or not.
    void taking() { steps_.take(); }
    // The steps due are dropped and play goes on from now, as after the miss message.
    void restartFromNow() { steps_.restart(clock_()); }

    enum class Wake {
        None,       // no step is to run: stopped, or waiting for the player
        AtNextStep, // no frame is wanted: the next step asks for one
        Coarse,     // a frame is wanted, or none can come
    };
    void wake(Wake when);

private:
    QTimer& timer1_;
    StepClock steps_;
    std::function<Clock::time_point()> clock_ = Clock::now;
    std::function<void()> woken_;
    QTimer wakeTimer_{this};
};

} // namespace zorvat::window
