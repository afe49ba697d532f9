// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "tick.h"

namespace zorvat {
namespace {

// Arrow keys move the paddle at the ball's own speed; the limits below still hold.
void applyKeyStep(Body& paddle, std::int16_t keyStep) {
    if (keyStep != 0) {
        advance(paddle.Top, keyStep);
    }
}

void limitPaddle(const Playfield& f, Body& paddle) {
    if (sumExceeds(f.topwall.Top, f.topwall.Height, paddle.Top)) {
        paddle.Top = addSingles(f.topwall.Height, f.topwall.Top);
    }
    if (differenceBelow(f.bottomwall.Top, paddle.Height, paddle.Top)) {
        paddle.Top = addSingles(f.bottomwall.Top, -paddle.Height);
    }
}

void reboundFromEndWall(const Playfield& f, Body& ball, GameState& s) {
    if (sumExceeds(ball.Left, ball.Width, f.endwall.Left)) {
        s.xStep = complement16(s.xStep);
    }
    // A ball that got behind the end wall is brought back into the court.
    if (ball.Left > f.endwall.Left) {
        ball.Left = toSingle(f.Width - f.endwall.Width * 8.0);
    }
}

void reboundFromSideWalls(const Playfield& f, const Body& ball, GameState& s) {
    if (sumExceeds(f.topwall.Top, f.topwall.Height, ball.Top)) {
        s.yStep = complement16(s.yStep);
    }
    if (differenceBelow(f.bottomwall.Top, ball.Height, ball.Top)) {
        s.yStep = complement16(s.yStep);
    }
}

bool touchesPaddle(const Body& ball, const Body& paddle) {
    return sumExceeds(paddle.Left, paddle.Width, ball.Left) &&
           sumExceeds(ball.Top, ball.Height, paddle.Top) &&
           sumExceeds(paddle.Top, paddle.Height, ball.Top) && ball.Left > paddle.Left;
}

// The further from the paddle's middle the ball strikes, the more its vertical step bends.
void reboundFromPaddle(const Body& ball, const Body& paddle, GameState& s) {
    if (!touchesPaddle(ball, paddle)) {
        return;
    }
    s.xStep = complement16(s.xStep);
    const float ballMid =
        toSingle(floorReal((static_cast<double>(ball.Top) + ball.Top + ball.Height) / 2));
    const double paddleMid =
        floorReal((static_cast<double>(paddle.Top) + paddle.Top + paddle.Height) / 2);
    const std::int16_t hitOffset = toInt16(ballMid - paddleMid);
    s.yStep = toInt16(hitOffset * 0.5 + s.yStep);
}

void handleMiss(GameWindow& window, Playfield& f, GameState& s) {
    // Negating a single is exact, so no rounding is needed before comparing.
    if (!(-f.ball.Width > f.ball.Left)) {
        return;
    }
    window.showMessage(kMissMessage);
    serve(f);
    s.xStep = complement16(s.xStep);
    s.yStep = 0;
}

} // namespace

void serve(Playfield& f) {
    f.ball.Left = toSingle(f.Width / 2.0);
    f.ball.Top = toSingle(f.endwall.Height / 2.0);
}

void Timer1_Timer(GameWindow& window) {
    Playfield& f = window.game().field;
    GameState& s = window.game().steps;

    applyKeyStep(f.Paddle, window.game().memory.keyStep);
    limitPaddle(f, f.Paddle);
    advance(f.ball.Left, s.xStep);
    advance(f.ball.Top, s.yStep);
    reboundFromEndWall(f, f.ball, s);
    reboundFromSideWalls(f, f.ball, s);
    reboundFromPaddle(f.ball, f.Paddle, s);
    handleMiss(window, f, s);
}

} // namespace zorvat
