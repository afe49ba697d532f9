// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "measure.h"
#include "subjects.h"

#include <QObject>
#include <map>
#include <optional>
#include <vector>

namespace zorvat::bench {

// Times the paints that show the ball at its present place, and counts the ticks of movement
// each shows: those since the paint before.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(const Subject& s) : s_(s) {
        s_.widget.installEventFilter(this);
        connect(&s_.tick, &QTimer::timeout, this, [this] { ticked(); });
    }
    ~PaintWatch() override { s_.widget.removeEventFilter(this); }
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    // Watches from now on, or no more; what was seen before is kept, but not joined to what
    // comes after.
    void watch(bool on) {
        const auto now = Clock::now();
        if (on_ && !on) {
            watchedMs += milliseconds(now - watchStart_);
        }
        watchStart_ = now;
        on_ = on;
        lastPaint_.reset();
        lastTick_.reset();
        ticks_ = 0;
    }

    std::vector<double> paintIntervals;
    std::vector<double> tickIntervals;
    std::map<int, int> ticksShown; // ticks shown: paints
    // Every paint, whatever it shows, and the pixels it covered.
    int paints = 0;
    double paintedPixels = 0;
    double watchedMs = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override;

private:
    void ticked();

    const Subject& s_;
    bool on_ = false;
    std::optional<Clock::time_point> lastPaint_, lastTick_;
    Clock::time_point watchStart_;
    int ticks_ = 0;
};

// The paints of each while the watches were on: how many a second, and their size.
void printPaints(const PaintWatch& game, const PaintWatch& floor);

} // namespace zorvat::bench
