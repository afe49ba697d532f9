// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "fake_window.h"
#include "play_control.h"
#include "tick.h"

#include <gtest/gtest.h>

namespace zorvat {
namespace {

using testing::FakeWindow;

class PlayControl : public ::testing::Test {
protected:
    PlayControl() { Form_Load(w); }

    void expectStopped() {
        EXPECT_EQ(w.startCaption(), "Start");
        EXPECT_FALSE(w.startBold());
        EXPECT_FALSE(w.timer1On());
        EXPECT_FALSE(w.clockOn());
    }

    Body& ball() { return w.game().field.ball; }
    GameState& s() { return w.game().steps; }

    FakeWindow w;
};

TEST_F(PlayControl, LoadGivesTheBallItsFirstSteps) {
    EXPECT_EQ(s().xStep, 100);
    EXPECT_EQ(s().yStep, 0);
}

TEST_F(PlayControl, StartRunsBothTimersAndLeavesTheBallWhereItStands) {
    lblStart_Click(w);
    EXPECT_EQ(w.startCaption(), "Stop");
    EXPECT_TRUE(w.startBold());
    EXPECT_TRUE(w.timer1On());
    EXPECT_TRUE(w.clockOn());
    EXPECT_EQ(ball().Left, 4200.0f);
    EXPECT_EQ(ball().Top, 3720.0f);

    Timer1_Timer(w);
    EXPECT_EQ(ball().Left, 4300.0f);
}

TEST_F(PlayControl, StopServesTheBallAndTurnsItRound) {
    lblStart_Click(w);
    s().yStep = 57;
    lblStart_Click(w);
    expectStopped();
    EXPECT_EQ(ball().Left, 4485.0f);
    EXPECT_EQ(ball().Top, 3247.5f);
    EXPECT_EQ(s().xStep, -101);
    EXPECT_EQ(s().yStep, 0);

    lblStart_Click(w);
    EXPECT_EQ(ball().Left, 4485.0f) << "starting again does not move the ball";
    Timer1_Timer(w);
    EXPECT_EQ(ball().Left, 4384.0f) << "it now heads for the paddle";
}

TEST_F(PlayControl, TwoStopStartCyclesComplementTheHorizontalStepTwice) {
    const std::int16_t expected[] = {-101, 100, -101};
    for (std::int16_t xStep : expected) {
        lblStart_Click(w);
        lblStart_Click(w);
        EXPECT_EQ(s().xStep, xStep);
    }
}

// Only the exact caption "Start" means play is stopped; anything else is taken as running.
TEST_F(PlayControl, PlayStateIsTheExactStartCaption) {
    for (const char* caption : {"start", "Start ", "STOP", ""}) {
        w.setStartCaption(caption);
        lblStart_Click(w);
        expectStopped();
    }
}

TEST_F(PlayControl, FinishEndsTheProgramInEitherState) {
    lblFinish_Click(w);
    EXPECT_TRUE(w.terminated());

    FakeWindow running;
    lblStart_Click(running);
    lblFinish_Click(running);
    EXPECT_TRUE(running.terminated());
}

TEST_F(PlayControl, PointerPutsThePaddleMiddleOnItWithoutLimits) {
    struct Case {
        float y;
        float top;
    };
    for (const Case c : {Case{3427.5f, 3000}, Case{100, -327.5f}, Case{7000, 6572.5f}}) {
        Form_MouseMove(w, 1, 2, 55, c.y);
        EXPECT_EQ(w.game().field.Paddle.Top, c.top) << "pointer at " << c.y;
    }
}

TEST_F(PlayControl, ArrowKeysSetTheKeyStepAndAnyReleaseClearsIt) {
    struct Case {
        bool down;
        std::int16_t key;
        std::int16_t keyStep;
    };
    const Case sequence[] = {
        {true, kKeyUp, -100}, {true, 65, -100},      {true, kKeyDown, 100},
        {false, 65, 0},       {true, kKeyDown, 100}, {false, kKeyUp, 0},
    };
    for (const Case& c : sequence) {
        c.down ? Form_KeyDown(w, c.key, 0) : Form_KeyUp(w, c.key, 0);
        EXPECT_EQ(w.game().memory.keyStep, c.keyStep) << (c.down ? "down " : "up ") << c.key;
    }
}

TEST(Games, ShareNoState) {
    FakeWindow first;
    FakeWindow second;
    Form_Load(first);
    Form_Load(second);
    Form_KeyDown(first, kKeyUp, 0);
    lblStart_Click(first);
    Timer1_Timer(first);

    EXPECT_EQ(second.game().field.ball.Left, 4200.0f);
    EXPECT_EQ(second.game().memory.keyStep, 0);
    EXPECT_EQ(second.startCaption(), "Start");
    Timer1_Timer(second);
    EXPECT_EQ(second.game().field.Paddle.Top, 3000.0f);
}

} // namespace
} // namespace zorvat
