// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "play_control.h"

#include "tick.h"

namespace zorvat {
namespace {

void startPlay(GameWindow& window) {
    window.setStartCaption(kStopCaption);
    window.setStartBold(true);
    window.setTimerEnabled(GameTimer::Timer1, true);
    window.setTimerEnabled(GameTimer::tmrClock, true);
}

// Stopping re-serves the ball, clears its vertical step and turns it round.
void stopPlay(GameWindow& window) {
    window.setStartCaption(kStartCaption);
    window.setStartBold(false);
    window.setTimerEnabled(GameTimer::Timer1, false);
    window.setTimerEnabled(GameTimer::tmrClock, false);
    serve(window.game().field);
    GameState& s = window.game().steps;
    s.yStep = 0;
    s.xStep = complement16(s.xStep);
}

} // namespace

void Form_Load(GameWindow& window) {
    GameState& s = window.game().steps;
    s.xStep = 100;
    s.yStep = 0;
}

// The caption of the start label is the play state.
void lblStart_Click(GameWindow& window) {
    if (window.startCaption() == kStartCaption) {
        startPlay(window);
    } else {
        stopPlay(window);
    }
}

void lblFinish_Click(GameWindow& window) {
    window.terminate();
}

// Puts the paddle's middle on the pointer. The next tick pushes it back between the walls.
void Form_MouseMove(GameWindow& window, MouseButtons, KeyModifiers, float, float Y) {
    Body& paddle = window.game().field.Paddle;
    paddle.Top = toSingle(Y - paddle.Height / 2.0);
}

void Form_KeyDown(GameWindow& window, std::int16_t KeyCode, KeyModifiers) {
    std::int16_t& keyStep = window.game().memory.keyStep;
    if (KeyCode == kKeyUp) {
        keyStep = -100;
    } else if (KeyCode == kKeyDown) {
        keyStep = 100;
    }
}

void Form_KeyUp(GameWindow& window, std::int16_t, KeyModifiers) {
    window.game().memory.keyStep = 0;
}

} // namespace zorvat
