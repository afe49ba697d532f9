// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "playfield.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

// What the benchmarks' simulated player does to a window.
namespace zorvat::bench {

// A pointer move to height y (in pixels) over the widget, delivered at once.
inline void sendMove(QWidget& widget, double y) {
    const QPointF at(100, y);
    QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &move);
}

// The same move, posted: delivered when the event loop comes to it.
inline void postMove(QWidget& widget, double y) {
    const QPointF at(100, y);
    QCoreApplication::postEvent(&widget,
                                new QMouseEvent(QEvent::MouseMove, at, widget.mapToGlobal(at),
                                                Qt::NoButton, Qt::NoButton, Qt::NoModifier));
}

// Puts the paddle's middle at the ball's, between the walls, where the next tick leaves it: play
// without a pointer then goes on without a miss.
inline void putPaddleUnderBall(Playfield& field) {
    const float top = field.ball.Top + field.ball.Height / 2 - field.Paddle.Height / 2;
    field.Paddle.Top = std::clamp(top, field.topwall.Top + field.topwall.Height,
                                  field.bottomwall.Top - field.Paddle.Height);
}

} // namespace zorvat::bench
