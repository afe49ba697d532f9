#include "playfield.h"

#include <cmath>
#include <limits>

namespace zorvat {

float toSingle(double x) {
    constexpr double largest = std::numeric_limits<float>::max();
    if (std::isfinite(x) && std::fabs(x) > largest) {
        throw NumericOverflow("value beyond the single-precision range");
    }
    return static_cast<float>(x);
}

std::int16_t toInt16(double x) {
    // The rules never change the rounding mode, so nearbyint rounds to nearest, ties to even.
    const double rounded = std::nearbyint(x);
    if (!(rounded >= std::numeric_limits<std::int16_t>::min() &&
          rounded <= std::numeric_limits<std::int16_t>::max())) {
        throw NumericOverflow("value outside the signed 16-bit range");
    }
    return static_cast<std::int16_t>(rounded);
}

double floorReal(double x) {
    return std::floor(x);
}

} // namespace zorvat
