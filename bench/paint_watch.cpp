// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "paint_watch.h"

#include <QPaintEvent>
#include <cstdio>

namespace zorvat::bench {

bool PaintWatch::eventFilter(QObject*, QEvent* event) {
    if (!on_ || event->type() != QEvent::Paint) {
        return false;
    }
    const QRegion& region = static_cast<QPaintEvent*>(event)->region();
    ++paints;
    paintedPixels += pixels(region);
    if (covers(region, s_.ball())) {
        const auto now = Clock::now();
        if (lastPaint_) {
            paintIntervals.push_back(milliseconds(now - *lastPaint_));
            ++ticksShown[ticks_];
        }
        lastPaint_ = now;
        ticks_ = 0;
    }
    return false;
}

void PaintWatch::ticked() {
    if (!on_ || !s_.tickMoved()) {
        return;
    }
    const auto now = Clock::now();
    if (lastTick_) {
        tickIntervals.push_back(milliseconds(now - *lastTick_));
    }
    lastTick_ = now;
    ++ticks_;
}

void printPaints(const PaintWatch& game, const PaintWatch& floor) {
    const auto rate = [](const PaintWatch& w) {
        return 1000 * w.paints / w.watchedMs;
    };
    const auto area = [](const PaintWatch& w) {
        return w.paints ? w.paintedPixels / w.paints : 0;
    };
    std::printf("  paints: game window %.1f a second, %.0f px each; floor %.1f a second, %.0f px "
                "each\n",
                rate(game), area(game), rate(floor), area(floor));
}

} // namespace zorvat::bench
