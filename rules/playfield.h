// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

// The court as the rules see it: five rectangles and the window's outer width, all in twips
// (1/1440 inch) from the top-left corner of the client area, x rightwards and y downwards.
namespace zorvat {

struct Body {
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;

    bool operator==(const Body&) const = default;
};

struct Playfield {
    Body ball;
    Body Paddle;
    Body topwall;
    Body bottomwall;
    Body endwall;
    float Width = 0; // the window's outer width, its side borders included
};

// The ball's motion in twips per tick: despite its name, only the ball's two steps; all of one
// game's data is a Game (game.h). The rules' names are kept as the rules write them, the odd ones
// too (Paddle and Width capitalised, topwall not), so that each line of code can be set beside
// the rule it carries out.
struct GameState {
    std::int16_t xStep = 0;
    std::int16_t yStep = 0;
};

// The court at program start. The window's borders are 45 twips on either side of its
// 8880-twip client area, hence an outer width of 8970.
inline constexpr float kClientWidth = 8880;
inline constexpr float kClientHeight = 7890;
inline constexpr float kDefaultBorder = 45;

constexpr Playfield startingCourt(float windowWidth = kClientWidth + 2 * kDefaultBorder) {
    return Playfield{
        .ball = {4200, 3720, 500, 500},
        .Paddle = {240, 3000, 150, 855},
        .topwall = {0, 0, 8895, 135},
        .bottomwall = {0, 6600, 8895, 135},
        .endwall = {8760, 120, 135, 6495},
        .Width = windowWidth,
    };
}

// Raised by a rule whose arithmetic leaves the range of its type. The rule stops where it is,
// keeping what it has already written.
class NumericOverflow : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

[[noreturn]] void raiseOverflow(const char* what);
float toSingleBeyondLargest(double x);
float checkedInfiniteSum(float sum, float a, float b);

// Nearest single, ties to even. A finite value that would round beyond the largest single
// overflows; infinities and NaN pass through.
inline float toSingle(double x) {
    if (std::fabs(x) > std::numeric_limits<float>::max()) [[unlikely]] {
        return toSingleBeyondLargest(x);
    }
    return static_cast<float>(x);
}

// The sum of two singles rounded to a single. A double carries more than twice the digits of a
// single, so forming the sum in double and rounding it gives exactly the single-precision sum;
// only a sum that overflowed to infinity needs a second look.
inline float addSingles(float a, float b) {
    const float sum = a + b;
    if (std::isinf(sum)) [[unlikely]] {
        return checkedInfiniteSum(sum, a, b);
    }
    return sum;
}

// Nearest integer, ties to even, as a signed 16-bit value. NaN, infinities and results outside
// -32768..32767 overflow.
inline std::int16_t toInt16(double x) {
    // -32768.5 rounds to the even -32768, 32767.5 to 32768; NaN fails both tests.
    if (!(x >= -32768.5 && x < 32767.5)) [[unlikely]] {
        raiseOverflow("value outside the signed 16-bit range");
    }
    // Adding and removing 1.5 * 2^52 leaves no fraction bits, so the sum is rounded to the
    // nearest integer, ties to even, as the rounding mode the rules never change says.
    constexpr double shifter = 0x1.8p52;
    return static_cast<std::int16_t>((x + shifter) - shifter);
}

inline double floorReal(double x) {
    return std::floor(x);
}

// The bitwise complement, -v - 1: the rules' only way of reversing a direction.
constexpr std::int16_t complement16(std::int16_t v) {
    return static_cast<std::int16_t>(~v);
}

// Strict comparisons of a sum or difference of two singles, rounded to a single first.
inline bool sumExceeds(float a, float b, float c) {
    return addSingles(a, b) > c;
}
inline bool differenceBelow(float a, float b, float c) {
    return addSingles(a, -b) < c;
}

// Adds a step to a field and stores the sum as a single; every 16-bit step is exact as a single.
inline void advance(float& field, std::int16_t step) {
    field = addSingles(static_cast<float>(step), field);
}

} // namespace zorvat
