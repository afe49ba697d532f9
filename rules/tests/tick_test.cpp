// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "fake_window.h"
#include "play_control.h"
#include "tick.h"

#include <gtest/gtest.h>
#include <ostream>

namespace zorvat {
namespace {

using testing::FakeWindow;

class Tick : public ::testing::Test {
protected:
    Tick() { Form_Load(w); }

    Body& ball() { return w.game().field.ball; }
    Body& paddle() { return w.game().field.Paddle; }
    GameState& s() { return w.game().steps; }

    void tick(int times = 1) {
        for (int i = 0; i < times; ++i) {
            Timer1_Timer(w);
        }
    }

    FakeWindow w;
};

TEST_F(Tick, ServeToTheRightReversesOnlyOncePastTheEndWall) {
    tick(40);
    EXPECT_EQ(ball().Left, 8200.0f);
    EXPECT_EQ(s().xStep, 100) << "a right edge at 8700 is not past the wall at 8760";

    tick();
    EXPECT_EQ(ball().Left, 8300.0f) << "the ball is not moved back";
    EXPECT_EQ(s().xStep, -101);

    tick();
    EXPECT_EQ(ball().Left, 8199.0f);
}

TEST_F(Tick, ReturnFromTheEndWallHitsThePaddleAndBendsTheVerticalStep) {
    ball().Left = 8300;
    s().xStep = -101;
    tick(78);
    EXPECT_EQ(ball().Left, 422.0f);
    EXPECT_EQ(s().xStep, -101);

    tick();
    EXPECT_EQ(ball().Left, 321.0f);
    EXPECT_EQ(s().xStep, 100);
    EXPECT_EQ(s().yStep, 272) << "hitOffset 543 halved is 271.5, which rounds to even";
    EXPECT_EQ(ball().Top, 3720.0f);
    EXPECT_TRUE(w.messages().empty());
}

struct HitCase {
    float ballTop;
    std::int16_t yStepBefore;
    std::int16_t yStepAfter;
};

std::ostream& operator<<(std::ostream& os, const HitCase& c) {
    return os << "top " << c.ballTop << ", yStep " << c.yStepBefore << " -> " << c.yStepAfter;
}

class PaddleHit : public Tick, public ::testing::WithParamInterface<HitCase> {};

// The ball arrives at Left 320, inside the paddle's span, with its Top as given after the move.
TEST_P(PaddleHit, AddsHalfTheOffsetFromThePaddleMiddle) {
    const HitCase& c = GetParam();
    s().xStep = -101;
    s().yStep = c.yStepBefore;
    ball().Left = 421;
    ball().Top = c.ballTop - static_cast<float>(c.yStepBefore);
    tick();
    EXPECT_EQ(s().xStep, 100);
    EXPECT_EQ(s().yStep, c.yStepAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, PaddleHit,
    ::testing::Values(HitCase{3720, 0, 272},   // offset 543
                      HitCase{3000, 0, -88},   // offset -177: -88.5 rounds to even
                      HitCase{3178, 0, 0},     // offset 1: 0.5 rounds to even
                      HitCase{3177, 0, 0},     // offset 0
                      HitCase{3179, 0, 1},     // offset 2
                      HitCase{3247.5, 0, 35},  // served ball: middle 3497
                      HitCase{3720, 100, 372}, // 100 + 271.5 rounds to even
                      HitCase{3000, -10, -98}  // -10 - 88.5 = -98.5 rounds to even
                      ));

TEST_F(Tick, MissIsAnnouncedBeforeTheBallIsServedAgain) {
    paddle().Top = 5745; // out of the ball's way
    ball().Left = 8300;
    s().xStep = -101;
    const std::int16_t secondsBefore = w.game().memory.secondCount;

    tick(87);
    EXPECT_EQ(ball().Left, -487.0f);
    EXPECT_TRUE(w.messages().empty()) << "-500 is not greater than -487";

    float leftWhileMessageOpen = 0;
    w.onMessage = [&] {
        leftWhileMessageOpen = ball().Left;
    };
    tick();
    ASSERT_EQ(w.messages().size(), 1u);
    EXPECT_EQ(w.messages().front(), "You missed the ball!");
    EXPECT_EQ(leftWhileMessageOpen, -588.0f);
    EXPECT_EQ(ball().Left, 4485.0f);
    EXPECT_EQ(ball().Top, 3247.5f);
    EXPECT_EQ(s().xStep, 100);
    EXPECT_EQ(s().yStep, 0);
    EXPECT_EQ(w.game().memory.secondCount, secondsBefore);
}

TEST_F(Tick, BallBehindTheEndWallIsBroughtBack) {
    ball().Left = 8700;
    tick();
    EXPECT_EQ(s().xStep, -101);
    EXPECT_EQ(ball().Left, 7890.0f) << "8970 - 8 x 135";
}

TEST_F(Tick, BallInsideTheTopWallCreepsUpwardsOneTwipEveryTwoTicks) {
    s().xStep = 0;
    ball().Top = 100;
    const std::int16_t expectedYStep[] = {-1, 0, -1, 0, -1};
    const float expectedTop[] = {100, 99, 99, 98, 98};
    for (int i = 0; i < 5; ++i) {
        tick();
        EXPECT_EQ(s().yStep, expectedYStep[i]) << "tick " << i;
        EXPECT_EQ(ball().Top, expectedTop[i]) << "tick " << i;
    }
}

TEST_F(Tick, BallInsideThePaddleSwingsUntilItReachesThePaddleLeftEdge) {
    ball().Left = 390;
    ball().Top = 3177; // hitOffset 0, so yStep stays 0
    s().xStep = -101;

    int hits = 0;
    float leftAtMiss = 0;
    w.onMessage = [&] {
        leftAtMiss = ball().Left;
    };
    for (int i = 0; i < 1000 && w.messages().empty(); ++i) {
        const std::int16_t before = s().xStep;
        tick();
        if (s().xStep != before && w.messages().empty()) { // a miss turns the ball too
            ++hits;
        }
        ASSERT_EQ(s().yStep, 0);
    }
    EXPECT_EQ(hits, 98);
    EXPECT_EQ(leftAtMiss, -568.0f);
}

struct ClampCase {
    float topBefore;
    float topAfter;
};

std::ostream& operator<<(std::ostream& os, const ClampCase& c) {
    return os << c.topBefore << " -> " << c.topAfter;
}

class PaddleLimits : public Tick, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(PaddleLimits, HoldThePaddleBetweenTheWalls) {
    paddle().Top = GetParam().topBefore;
    tick();
    EXPECT_EQ(paddle().Top, GetParam().topAfter);
}

INSTANTIATE_TEST_SUITE_P(Walls, PaddleLimits,
                         ::testing::Values(ClampCase{-327.5f, 135}, ClampCase{134.5f, 135},
                                           ClampCase{135, 135}, ClampCase{3000, 3000},
                                           ClampCase{5745, 5745}, ClampCase{5745.5f, 5745},
                                           ClampCase{9000, 5745}));

TEST_F(Tick, ArrowKeyMovesThePaddleAtTheBallSpeedWithinTheWalls) {
    Form_KeyDown(w, kKeyUp, 0);
    tick();
    EXPECT_EQ(paddle().Top, 2900.0f);
    tick(40);
    EXPECT_EQ(paddle().Top, 135.0f);

    Form_KeyDown(w, kKeyDown, 0);
    tick();
    EXPECT_EQ(paddle().Top, 235.0f);
    tick(60);
    EXPECT_EQ(paddle().Top, 5745.0f);

    Form_KeyUp(w, kKeyDown, 0);
    tick();
    EXPECT_EQ(paddle().Top, 5745.0f);
}

TEST_F(Tick, OverflowingVerticalStepStopsTheTickKeepingWhatItWrote) {
    s().xStep = -101;
    s().yStep = 32700;
    ball().Left = 421;
    ball().Top = 3720 - 32700;
    EXPECT_THROW(tick(), NumericOverflow);
    EXPECT_EQ(s().xStep, 100) << "the reversal came before the overflow";
    EXPECT_EQ(s().yStep, 32700);
    EXPECT_EQ(ball().Left, 320.0f);
    EXPECT_EQ(ball().Top, 3720.0f);
}

TEST_F(Tick, PositionBeyondTheSingleRangeRaisesInsteadOfWrapping) {
    ball().Left = 3.4e38f;
    ball().Width = 3.4e38f;
    EXPECT_THROW(tick(), NumericOverflow);
}

} // namespace
} // namespace zorvat
