// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "paint_cadence.h"

#include "measure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace zorvat::bench {
namespace {

std::string intervals(const std::vector<double>& v) {
    char text[96];
    std::snprintf(text, sizeof text, "p50 %.3f ms, p99 %.3f ms, max %.3f ms (%zu paints)",
                  percentile(v, 0.5), percentile(v, 0.99), v.empty() ? 0.0 : std::ranges::max(v),
                  v.size());
    return text;
}

std::string ticksShown(const std::map<int, int>& shown) {
    int paints = 0, others = 0;
    for (const auto& [ticks, count] : shown) {
        paints += count;
        others += ticks == 3 || ticks == 4 ? 0 : count;
    }
    const auto share = [&](int count) {
        return paints ? 100.0 * count / paints : 0.0;
    };
    const auto count = [&](int ticks) {
        return shown.contains(ticks) ? shown.at(ticks) : 0;
    };
    char text[160];
    std::snprintf(text, sizeof text, "3 ticks %d (%.1f%%), 4 ticks %d (%.1f%%), other %d (%.1f%%)",
                  count(3), share(count(3)), count(4), share(count(4)), others, share(others));
    std::string all = text;
    if (others > 0) {
        all += ":";
        for (const auto& [ticks, n] : shown) {
            if (ticks != 3 && ticks != 4) {
                all += " " + std::to_string(ticks) + " ticks " + std::to_string(n);
            }
        }
    }
    return all;
}

} // namespace

void printCadence(double frame, const PaintWatch& game, const PaintWatch& floor) {
    const double g50 = percentile(game.paintIntervals, 0.5);
    const double g99 = percentile(game.paintIntervals, 0.99);
    std::printf("paint interval while playing without a pointer (frame %.3f ms): game window %s; "
                "floor %s\n",
                frame, intervals(game.paintIntervals).c_str(),
                intervals(floor.paintIntervals).c_str());
    const double f50 = percentile(floor.paintIntervals, 0.5);
    const double f99 = percentile(floor.paintIntervals, 0.99);
    const bool met = std::abs(g50 - frame) <= 0.03 * frame && g99 <= 1.15 * frame;
    std::printf("  game p50 %+.1f%% of a frame, p99 %.3f frames (floor %+.1f%%, %.3f frames); "
                "target p50 within 3%%, p99 at most 1.15 frames: %s\n",
                100 * (g50 - frame) / frame, g99 / frame, 100 * (f50 - frame) / frame, f99 / frame,
                metOrMissed(met));
    // With 5 ms ticks, a frame holds frame / 5 of them: the share of paints that show one more
    // than the whole number is its fraction.
    const double perFrame = frame / 5;
    const double fourShare = perFrame - std::floor(perFrame);
    int others = 0;
    for (const auto& [ticks, count] : game.ticksShown) {
        others += ticks == 3 || ticks == 4 ? 0 : count;
    }
    std::printf("ticks shown per paint: game window %s; floor %s\n",
                ticksShown(game.ticksShown).c_str(), ticksShown(floor.ticksShown).c_str());
    std::printf("  %.2f ticks a frame: %.0f%% of paints would show %d ticks; target every paint 3 "
                "or 4: %s\n",
                perFrame, 100 * (1 - fourShare), int(std::floor(perFrame)),
                metOrMissed(others == 0 && !game.ticksShown.empty()));
    std::printf("tick interval while playing without a pointer: game window p50 %.3f ms, p99 "
                "%.3f ms; floor p50 %.3f ms, p99 %.3f ms\n",
                percentile(game.tickIntervals, 0.5), percentile(game.tickIntervals, 0.99),
                percentile(floor.tickIntervals, 0.5), percentile(floor.tickIntervals, 0.99));
}

} // namespace zorvat::bench
