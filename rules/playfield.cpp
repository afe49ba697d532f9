// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "playfield.h"

namespace zorvat {

// Out of line so that the checks in the inline conversions stay small.
void raiseOverflow(const char* what) {
    throw NumericOverflow(what);
}

float toSingleBeyondLargest(double x) {
    // Half an ulp above the largest single: the least magnitude that rounds to infinity.
    constexpr double roundsToInfinity = 0x1.ffffffp127;
    if (std::isinf(x)) {
        return static_cast<float>(x);
    }
    if (std::fabs(x) >= roundsToInfinity) {
        raiseOverflow("value beyond the single-precision range");
    }
    constexpr float largest = std::numeric_limits<float>::max();
    return x > 0 ? largest : -largest;
}

float checkedInfiniteSum(float sum, float a, float b) {
    if (std::isfinite(a) && std::isfinite(b)) {
        raiseOverflow("sum beyond the single-precision range");
    }
    return sum;
}

} // namespace zorvat
