// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QRect>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace zorvat::window {
class FrmZorvat;
}

// The game window and its floor as the measurements against the floor drive and read them, and
// what the measurements share.
namespace zorvat::bench {

class FloorWidget;

// Each of the game's figures must be at most this many times the floor's.
inline constexpr double kTargetRatio = 1.1;

inline const char* metOrMissed(bool met) {
    return met ? "met" : "MISSED";
}

// The game window or its floor, as the measurements drive and read them.
struct Subject {
    QWidget& widget;
    std::function<QRect()> paddle;
    std::function<QRect()> ball;
    std::function<double()> ballMiddle;
    // Pixels a tick down (negative: up).
    std::function<double()> ballStep;
    std::function<void()> start;
    std::function<void()> stop;
    const QTimer& tick;
    // Whether an expiry of `tick` moved the ball (the game drops those under its miss message).
    std::function<bool()> tickMoved;
    // Between ticks, puts the paddle under the ball without painting it; empty for the floor,
    // whose ball never misses.
    std::function<void()> keepPaddleUnderBall;
};

Subject gameSubject(window::FrmZorvat& game);
Subject floorSubject(FloorWidget& floor);

// Where the simulated player, who moves the pointer `hz` times a second, puts it for its n-th
// move while playing: where the ball's middle will be at the next move, a little further on its
// way up or down, so that the paddle bends it back, and 3 px to one side or the other in turn, so
// that every move moves the paddle, even beside a wall, which the game's next tick pushes it back
// from.
double aimAtBall(const Subject& s, int hz, int n);

// Whether a paint of `painted` draws the whole of `shape`.
bool covers(const QRegion& painted, const QRect& shape);
// How many pixels the region holds.
double pixels(const QRegion& region);

} // namespace zorvat::bench
