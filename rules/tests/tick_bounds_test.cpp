// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "fake_window.h"
#include "tick.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace zorvat {
namespace {

using testing::FakeWindow;

constexpr Playfield kReference = startingCourt();

// One comparison of the tick with its two sides equal after the ball's move. The rules compare
// strictly, so the step it guards must not be taken: the tick only moves the ball (and, where
// the row says so, another comparison turns it round).
struct AtTheBound {
    const char* comparison;
    const char* mustNot;
    Body ball; // before the tick
    GameState steps;
    float leftAfter;
    float topAfter;
    GameState stepsAfter;
    float paddleTop = kReference.Paddle.Top;
    Body topwall = kReference.topwall;
    Body bottomwall = kReference.bottomwall;
};

// Pushing the paddle to where it already stands shows only in the sign of zero, hence the courts
// of the first two rows, whose wall edges are +0 with the paddle at -0.
const AtTheBound kCases[] = {
    {.comparison = "topwall.Top + topwall.Height == Paddle.Top",
     .mustNot = "push the paddle down to the top wall",
     .ball = {4200, 3720, 500, 500},
     .steps = {100, 0},
     .leftAfter = 4300,
     .topAfter = 3720,
     .stepsAfter = {100, 0},
     .paddleTop = -0.0F,
     .topwall = {0, -135, 8895, 135}},
    {.comparison = "bottomwall.Top - Paddle.Height == Paddle.Top",
     .mustNot = "push the paddle up to the bottom wall",
     .ball = {4200, 0, 500, 500},
     .steps = {100, 0},
     .leftAfter = 4300,
     .topAfter = 0,
     .stepsAfter = {100, 0},
     .paddleTop = -0.0F,
     .topwall = {0, -1000, 8895, 135},
     .bottomwall = {0, 855, 8895, 135}},
    {.comparison = "ball.Left + ball.Width == endwall.Left",
     .mustNot = "turn the ball round at the end wall",
     .ball = {8160, 3720, 500, 500},
     .steps = {100, 0},
     .leftAfter = 8260,
     .topAfter = 3720,
     .stepsAfter = {100, 0}},
    {.comparison = "ball.Left == endwall.Left",
     .mustNot = "bring the ball back from behind the end wall (it is turned round, though)",
     .ball = {8660, 3720, 500, 500},
     .steps = {100, 0},
     .leftAfter = 8760,
     .topAfter = 3720,
     .stepsAfter = {-101, 0}},
    {.comparison = "topwall.Top + topwall.Height == ball.Top",
     .mustNot = "turn the ball round at the top wall",
     .ball = {4200, 235, 500, 500},
     .steps = {0, -100},
     .leftAfter = 4200,
     .topAfter = 135,
     .stepsAfter = {0, -100}},
    {.comparison = "bottomwall.Top - ball.Height == ball.Top",
     .mustNot = "turn the ball round at the bottom wall",
     .ball = {4200, 6000, 500, 500},
     .steps = {0, 100},
     .leftAfter = 4200,
     .topAfter = 6100,
     .stepsAfter = {0, 100}},
    {.comparison = "Paddle.Left + Paddle.Width == ball.Left",
     .mustNot = "hit the paddle",
     .ball = {490, 3200, 500, 500},
     .steps = {-100, 0},
     .leftAfter = 390,
     .topAfter = 3200,
     .stepsAfter = {-100, 0}},
    {.comparison = "ball.Top + ball.Height == Paddle.Top",
     .mustNot = "hit the paddle",
     .ball = {400, 2500, 500, 500},
     .steps = {-100, 0},
     .leftAfter = 300,
     .topAfter = 2500,
     .stepsAfter = {-100, 0}},
    {.comparison = "Paddle.Top + Paddle.Height == ball.Top",
     .mustNot = "hit the paddle",
     .ball = {400, 3855, 500, 500},
     .steps = {-100, 0},
     .leftAfter = 300,
     .topAfter = 3855,
     .stepsAfter = {-100, 0}},
    {.comparison = "ball.Left == Paddle.Left",
     .mustNot = "hit the paddle",
     .ball = {340, 3200, 500, 500},
     .steps = {-100, 0},
     .leftAfter = 240,
     .topAfter = 3200,
     .stepsAfter = {-100, 0}},
    {.comparison = "-ball.Width == ball.Left",
     .mustNot = "miss: show the message and serve",
     .ball = {-400, 3200, 500, 500},
     .steps = {-100, 0},
     .leftAfter = -500,
     .topAfter = 3200,
     .stepsAfter = {-100, 0}},
};

struct NamedValue {
    std::string name;
    float value;
};

std::vector<NamedValue> valuesOf(const Playfield& f) {
    std::vector<NamedValue> values;
    for (const auto& [body, b] :
         {std::pair{"ball", f.ball}, std::pair{"Paddle", f.Paddle}, std::pair{"topwall", f.topwall},
          std::pair{"bottomwall", f.bottomwall}, std::pair{"endwall", f.endwall}}) {
        const std::string name = body;
        values.push_back({name + ".Left", b.Left});
        values.push_back({name + ".Top", b.Top});
        values.push_back({name + ".Width", b.Width});
        values.push_back({name + ".Height", b.Height});
    }
    values.push_back({"Width", f.Width});
    return values;
}

// Bit for bit, so that -0 and +0 differ.
void expectSameCourt(const Playfield& actual, const Playfield& expected) {
    const std::vector<NamedValue> is = valuesOf(actual);
    const std::vector<NamedValue> shouldBe = valuesOf(expected);
    for (std::size_t i = 0; i < is.size(); ++i) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(is[i].value),
                  std::bit_cast<std::uint32_t>(shouldBe[i].value))
            << is[i].name << " is " << is[i].value << ", not " << shouldBe[i].value;
    }
}

TEST(TickAtTheBound, NoStrictComparisonHoldsAtEquality) {
    for (const AtTheBound& c : kCases) {
        SCOPED_TRACE(std::string(c.comparison) + ": must not " + c.mustNot);
        Playfield court = kReference;
        court.ball = c.ball;
        court.Paddle.Top = c.paddleTop;
        court.topwall = c.topwall;
        court.bottomwall = c.bottomwall;
        FakeWindow w(court);
        w.game().steps = c.steps;

        Timer1_Timer(w);

        Playfield expected = court;
        expected.ball.Left = c.leftAfter;
        expected.ball.Top = c.topAfter;
        expectSameCourt(w.game().field, expected);
        EXPECT_EQ(w.game().steps.xStep, c.stepsAfter.xStep);
        EXPECT_EQ(w.game().steps.yStep, c.stepsAfter.yStep);
        EXPECT_TRUE(w.messages().empty());
    }
}

} // namespace
} // namespace zorvat
