// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "shown_window.h"
#include "timer_expiry.h"

#include <QPoint>
#include <cstdint>
#include <random>

namespace zorvat::window::testing {

// Random play shows message boxes, at which the offscreen platform warns, and moves the pointer
// outside the window on purpose, at which Qt Test warns; neither says anything of the game. This
// drops those two notices and passes every other message on. Call it once, before playing.
void dropRandomPlayNoise();

// Seeded random play through the real, shown window. The game's timers expire only when fired
// here; the pointer, the arrow keys and the clicks go through the platform. What the play must
// show is the caller's to check after each step.
class RandomPlay {
public:
    explicit RandomPlay(std::uint32_t seed);

    enum class Over { Court, ScoreBox, Outside };
    struct PointerMove {
        Over over;
        QPoint at;
    };

    bool ready() const;
    ShownWindow& shown() { return shown_; }
    FrmZorvat& window() { return shown_.window; }
    ExpiryGate& gate() { return gate_; }
    bool running() const { return shown_.controls.Timer1->isActive(); }

    // One expiry of Timer1 or of the clock; false, doing nothing, when play is stopped.
    bool tick() { return gate_.fire(shown_.controls.Timer1); }
    bool clockStep() { return gate_.fire(shown_.controls.tmrClock); }
    // Mostly over the court, now and then over the score box, or outside the window above it (a
    // drag that left it).
    PointerMove movePointer();
    // Up or Down, pressed or released.
    void pressArrow();
    void clickStart() const;

    // A number from 0 to n - 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

private:
    std::mt19937 rng_;
    ShownWindow shown_;
    ExpiryGate gate_;
};

} // namespace zorvat::window::testing
