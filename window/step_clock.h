// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <cstdint>

namespace zorvat::window {

// The 5 ms steps of play on a clock of their own. Nothing wakes for a step: whoever needs the
// court as it is now (a frame, the player, the seconds clock) asks how far the steps have come
// and runs those that are due, each at its own point. A step's point is a whole number of steps
// after the start, so the steps never drift from the clock, however late they are run. Steps that
// fell too far behind (the process was stopped, the machine paused) are dropped rather than
// caught up in one burst. The caller gives the time.
class StepClock {
public:
    using Clock = std::chrono::steady_clock;
    using Duration = std::chrono::nanoseconds;

    // More than `mostBehind` of steps due are dropped.
    StepClock(Duration step, Duration mostBehind) : step_(step), mostBehind_(mostBehind) {}

    // Play starts at `now`: the first step falls one step later.
    void start(Clock::time_point now);
    void stop() { running_ = false; }
    bool running() const { return running_; }

    // The point of the next step not yet run; only while running.
    Clock::time_point next() const { return origin_ + step_ * (taken_ + 1); }
    // Whether the next step's point has come by `now`. A step that falls on `now` itself is due.
    bool due(Clock::time_point now) const { return running() && next() <= now; }
    // The steps whose points have come by `now` and that have not been run.
    std::int64_t dueCount(Clock::time_point now) const;
    // The next step is being run, at its point or, taken early, before it.
    void take() { ++taken_; }
    // The steps due are dropped and the clock starts again from `now`, as if play had been
    // started then.
    void restart(Clock::time_point now) { start(now); }

    // Runs every step due by `now`, in order: `deliver` is given the point of the next one and
    // takes it. The run ends early where a step is not taken (it was held back), or where it
    // stopped or restarted the clock: a restart at a later time leaves nothing due by `now`.
    // Where more than `mostBehind` of steps are due, none runs: the clock restarts from `now`.
    template <class Deliver> void runDue(Clock::time_point now, Deliver&& deliver);

private:
    Duration step_;
    Duration mostBehind_;
    bool running_ = false;
    Clock::time_point origin_;
    // Steps run since the origin.
    std::int64_t taken_ = 0;
};

template <class Deliver> void StepClock::runDue(Clock::time_point now, Deliver&& deliver) {
    // The next step's point lies `mostBehind` or more before `now`: more than that is due.
    if (due(now) && now - next() >= mostBehind_) {
        restart(now);
        return;
    }
    while (due(now)) {
        const std::int64_t taken = taken_;
        deliver(next());
        if (taken_ == taken) {
            return;
        }
    }
}

} // namespace zorvat::window
