// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "playfield.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <ostream>
#include <random>

namespace zorvat {
namespace {

struct RoundCase {
    double in;
    std::int16_t out;
};

std::ostream& operator<<(std::ostream& os, const RoundCase& c) {
    return os << c.in << " -> " << c.out;
}

class ToInt16 : public ::testing::TestWithParam<RoundCase> {};

TEST_P(ToInt16, RoundsToNearestTiesToEven) {
    EXPECT_EQ(toInt16(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Ties, ToInt16,
                         ::testing::Values(RoundCase{0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.5, 2},
                                           RoundCase{3.5, 4}, RoundCase{-0.5, 0},
                                           RoundCase{-88.5, -88}, RoundCase{-89.5, -90},
                                           RoundCase{271.5, 272}, RoundCase{0.49999999, 0},
                                           RoundCase{32767.4, 32767}, RoundCase{-32768.5, -32768}));

TEST(ToInt16Overflow, OutOfRangeAndNonFiniteValuesRaise) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (double x : {32767.5, 32768.0, -32768.6, -32769.0, 1e300, inf, -inf,
                     std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(toInt16(x), NumericOverflow) << x;
    }
}

TEST(ToSingle, RoundsToNearestSingleTiesToEven) {
    EXPECT_EQ(toSingle(3247.5), 3247.5f);
    EXPECT_EQ(toSingle(16777217.0), 16777216.0f); // tie between 2^24 and 2^24 + 2: even wins
    EXPECT_EQ(toSingle(16777219.0), 16777220.0f);
    EXPECT_EQ(toSingle(0.1), 0.1f);
}

TEST(ToSingle, FiniteValuesBeyondTheRangeRaiseButInfinitiesPass) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    EXPECT_THROW(toSingle(1e39), NumericOverflow);
    EXPECT_THROW(toSingle(-1e39), NumericOverflow);
    EXPECT_EQ(toSingle(std::numeric_limits<float>::max()), std::numeric_limits<float>::max());
    EXPECT_EQ(toSingle(inf), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(toSingle(std::numeric_limits<double>::quiet_NaN())));
}

TEST(ToSingle, ValuesThatRoundToTheLargestSingleAreInRange) {
    constexpr float largest = std::numeric_limits<float>::max();
    const double justAbove = std::nextafter(static_cast<double>(largest), 1e300);
    EXPECT_EQ(toSingle(justAbove), largest);
    EXPECT_EQ(toSingle(-justAbove), -largest);
    EXPECT_THROW(toSingle(0x1.ffffffp127), NumericOverflow) << "the tie rounds to infinity";
}

// The rules add singles in single precision; that must equal forming the sum in double and
// rounding it, including at the edges of the range and for every kind of special value.
TEST(AddSingles, EqualsTheRoundedDoubleSum) {
    std::mt19937 random(20261218);
    auto randomFloat = [&] {
        const auto bits = static_cast<std::uint32_t>(random());
        return std::bit_cast<float>(bits);
    };
    auto reference = [](float a, float b) -> std::optional<float> {
        try {
            return toSingle(static_cast<double>(a) + b);
        } catch (const NumericOverflow&) {
            return std::nullopt;
        }
    };
    auto actual = [](float a, float b) -> std::optional<float> {
        try {
            return addSingles(a, b);
        } catch (const NumericOverflow&) {
            return std::nullopt;
        }
    };
    auto same = [](std::optional<float> x, std::optional<float> y) {
        if (!x || !y) {
            return !x && !y;
        }
        return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(*y) ||
               (std::isnan(*x) && std::isnan(*y));
    };
    const float largest = std::numeric_limits<float>::max();
    const float edges[] = {largest,
                           -largest,
                           std::nextafter(largest, 0.0f),
                           16777216.0f,
                           0.5f,
                           -0.0f,
                           std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::denorm_min()};
    for (float a : edges) {
        for (float b : edges) {
            ASSERT_TRUE(same(actual(a, b), reference(a, b))) << a << " + " << b;
        }
    }
    for (int i = 0; i < 1'000'000; ++i) {
        const float a = randomFloat();
        // Every other addend is scaled down, so that rounding the sum decides the result.
        const float b = i % 2 != 0 ? randomFloat() : std::ldexp(randomFloat(), -40);
        ASSERT_TRUE(same(actual(a, b), reference(a, b))) << a << " + " << b;
    }
}

TEST(FloorReal, IsTheLargestIntegerNotAbove) {
    EXPECT_EQ(floorReal(3247.5), 3247.0);
    EXPECT_EQ(floorReal(3427.5), 3427.0);
    EXPECT_EQ(floorReal(-0.5), -1.0);
    EXPECT_EQ(floorReal(-1.0), -1.0);
}

TEST(Complement16, IsMinusVMinusOneAndItsOwnInverse) {
    EXPECT_EQ(complement16(100), -101);
    EXPECT_EQ(complement16(-101), 100);
    EXPECT_EQ(complement16(0), -1);
    EXPECT_EQ(complement16(-1), 0);
    EXPECT_EQ(complement16(32767), -32768);
    for (int v = -32768; v <= 32767; ++v) {
        const auto s = static_cast<std::int16_t>(v);
        ASSERT_EQ(complement16(complement16(s)), s);
    }
}

TEST(Comparisons, AreStrictOnTheRoundedSum) {
    // The end-wall test: a right edge exactly at the wall is not past it.
    EXPECT_FALSE(sumExceeds(8260.0f, 500.0f, 8760.0f));
    EXPECT_TRUE(sumExceeds(8261.0f, 500.0f, 8760.0f));
    EXPECT_FALSE(differenceBelow(6600.0f, 855.0f, 5745.0f));
    EXPECT_TRUE(differenceBelow(6600.0f, 855.0f, 5745.5f));
    // 2^24 + 1 rounds back to 2^24 as a single, so it does not exceed it.
    EXPECT_FALSE(sumExceeds(16777216.0f, 1.0f, 16777216.0f));
}

TEST(StartingCourt, MatchesTheCourtAtProgramStart) {
    const Playfield f = startingCourt();
    EXPECT_EQ(f.Width, 8970.0f);
    EXPECT_EQ(f.ball.Left + f.ball.Width, 4700.0f);
    EXPECT_EQ(f.Paddle.Top + f.Paddle.Height, 3855.0f);
    EXPECT_EQ(f.bottomwall.Top, 6600.0f);
    EXPECT_EQ(f.endwall.Left + f.endwall.Width, 8895.0f);
    EXPECT_EQ(f.endwall.Top + f.endwall.Height, 6615.0f);
}

} // namespace
} // namespace zorvat
