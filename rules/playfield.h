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
};

struct Playfield {
    Body ball;
    Body Paddle;
    Body topwall;
    Body bottomwall;
    Body endwall;
    float Width = 0; // the window's outer width, frame included
};

// The ball's motion in twips per tick.
struct GameState {
    std::int16_t xStep = 0;
    std::int16_t yStep = 0;
};

// What the event procedures remember between calls; the window owns it so that every game is
// independent of every other.
struct ProcedureState {
    std::int16_t secondCount = 0;
    std::int16_t keyStep = 0;
};

// The court at program start. The window is framed by 45 twips on either side of its
// 8880-twip client area, hence an outer width of 8970.
inline constexpr float kClientWidth = 8880;
inline constexpr float kClientHeight = 7890;
inline constexpr float kDefaultSideFrame = 45;

constexpr Playfield referenceLayout(float windowWidth = kClientWidth + 2 * kDefaultSideFrame) {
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

// Nearest single, ties to even. A finite value beyond the single range overflows; infinities
// and NaN pass through.
inline float toSingle(double x) {
    constexpr double largest = std::numeric_limits<float>::max();
    if (std::fabs(x) > largest && !std::isinf(x)) [[unlikely]] {
        raiseOverflow("value beyond the single-precision range");
    }
    return static_cast<float>(x);
}

// Nearest integer, ties to even, as a signed 16-bit value. NaN, infinities and results outside
// -32768..32767 overflow.
inline std::int16_t toInt16(double x) {
    // -32768.5 rounds to the even -32768, 32767.5 to 32768; NaN fails both tests.
    if (!(x >= -32768.5 && x < 32767.5)) [[unlikely]] {
        raiseOverflow("value outside the signed 16-bit range");
    }
    // Adding and removing 1.5 * 2^52 leaves no fraction bits, so the sum is rounded to the
    // nearest integer, ties to even, exactly as the rounding mode the rules never change says.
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

// Strict comparisons of a sum or difference formed in double, rounded to a single first.
inline bool sumExceeds(double a, double b, float c) {
    return toSingle(a + b) > c;
}
inline bool differenceBelow(double a, double b, float c) {
    return toSingle(a - b) < c;
}

// Adds a step to a field and stores the sum as a single.
inline void advance(float& field, std::int16_t step) {
    field = toSingle(static_cast<double>(step) + field);
}

} // namespace zorvat
