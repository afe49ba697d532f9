// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "pointer_latency.h"

#include "measure.h"
#include "progress.h"
#include "simulated_player.h"

#include <QEventLoop>
#include <QMouseEvent>
#include <QPaintEvent>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace zorvat::bench {
namespace {

// With play stopped, a new height for every move.
double aimInTurn(int n) {
    return 100 + (n % 160) * 1.5;
}

// Times pointer moves from their delivery to a widget to the end of the update (paint and
// flush) whose paint covers where the move put its shape, as far as it lies inside the widget.
class LatencyProbe : public QObject {
public:
    LatencyProbe(QWidget& widget, std::function<QRect()> shown)
        : widget_(widget), shown_(std::move(shown)) {
        widget_.installEventFilter(this);
    }
    ~LatencyProbe() override { widget_.removeEventFilter(this); }
    LatencyProbe(const LatencyProbe&) = delete;
    LatencyProbe& operator=(const LatencyProbe&) = delete;

    std::vector<double> latencies;
    // The updates that showed moves, and the pixels they painted.
    int updates = 0;
    double paintedPixels = 0;
    std::size_t unshown() const { return waiting_.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseMove:
            waiting_.push_back(Clock::now());
            return false;
        case QEvent::Paint: {
            const QRegion& region = static_cast<QPaintEvent*>(event)->region();
            covered_ = covered_ || covers(region, shown_() & widget_.rect());
            updatePixels_ += pixels(region);
            return false;
        }
        case QEvent::UpdateRequest:
            return timeUpdate(watched, event);
        default:
            return false;
        }
    }

private:
    // Delivers the update itself, so that its end can be timed.
    bool timeUpdate(QObject* watched, QEvent* event) {
        if (inUpdate_) {
            return false;
        }
        inUpdate_ = true;
        covered_ = false;
        updatePixels_ = 0;
        watched->event(event);
        const auto end = Clock::now();
        inUpdate_ = false;
        if (covered_ && !waiting_.empty()) {
            ++updates;
            paintedPixels += updatePixels_;
            for (const auto delivered : waiting_) {
                latencies.push_back(milliseconds(end - delivered));
            }
            waiting_.clear();
        }
        return true;
    }

    QWidget& widget_;
    std::function<QRect()> shown_;
    std::vector<Clock::time_point> waiting_;
    bool inUpdate_ = false;
    bool covered_ = false;
    double updatePixels_ = 0;
};

struct Latencies {
    std::vector<double> values;
    std::size_t unshown = 0;
    int updates = 0;
    double paintedPixels = 0;

    double pixelsAnUpdate() const { return updates ? paintedPixels / updates : 0; }
};

// Posts `count` pointer moves to the subject, `hz` a second, each where `aim` says, and times
// each to its paint.
void timeMoves(const Subject& s, int count, int hz, const std::function<double(int)>& aim,
               Latencies& into) {
    LatencyProbe probe(s.widget, s.paddle);
    QEventLoop loop;
    QTimer sender;
    sender.setTimerType(Qt::PreciseTimer);
    int sent = 0;
    QObject::connect(&sender, &QTimer::timeout, [&] {
        if (sent == count) {
            sender.stop();
            QTimer::singleShot(200, &loop, &QEventLoop::quit);
            return;
        }
        postMove(s.widget, aim(sent));
        ++sent;
    });
    sender.start(std::max(1, 1000 / hz));
    loop.exec();
    into.values.insert(into.values.end(), probe.latencies.begin(), probe.latencies.end());
    into.unshown += probe.unshown();
    into.updates += probe.updates;
    into.paintedPixels += probe.paintedPixels;
}

void printLatency(const char* mode, int hz, const Latencies& game, const Latencies& floor) {
    const double g50 = percentile(game.values, 0.5), g99 = percentile(game.values, 0.99);
    const double f50 = percentile(floor.values, 0.5), f99 = percentile(floor.values, 0.99);
    std::printf("pointer to paint %s at %d moves/s: game window p50 %.3f ms, p99 %.3f ms (%zu "
                "moves, %zu unshown); floor p50 %.3f ms, p99 %.3f ms (%zu moves, %zu unshown)\n",
                mode, hz, g50, g99, game.values.size(), game.unshown, f50, f99, floor.values.size(),
                floor.unshown);
    const bool met = g50 <= kTargetRatio * f50 && g99 <= kTargetRatio * f99 && g50 - f50 <= 1;
    std::printf("  ratio to the floor: p50 %.2fx (%+.3f ms), p99 %.2fx (%+.3f ms); target at "
                "most %.1fx and the p50 at most 1 ms above: %s\n",
                g50 / f50, g50 - f50, g99 / f99, g99 - f99, kTargetRatio, metOrMissed(met));
    std::printf("  updates that showed moves: game window %d, %.0f px painted each; floor %d, %.0f "
                "px each\n",
                game.updates, game.pixelsAnUpdate(), floor.updates, floor.pixelsAnUpdate());
}

} // namespace

void measureLatency(const Subject& game, const Subject& floor, int moves, bool playing,
                    const SampleFiles& samples) {
    const char* mode = playing ? "while playing" : "while stopped";
    const int rounds = 6;
    const int count = (moves + rounds - 1) / rounds;
    // 50 a second: every move comes more than a frame after the one before.
    for (const int hz : {125, 1000, 50}) {
        const Subject* subjects[] = {&game, &floor};
        Latencies latencies[2];
        Progress progress("pointer to paint " + std::string(mode) + " at " + std::to_string(hz) +
                              " moves/s, rounds",
                          2 * rounds);
        for (int round = 0; round < rounds; ++round) {
            // Each goes first in turn.
            for (int i = 0; i < 2; ++i) {
                const int which = (round + i) % 2;
                const Subject& s = *subjects[which];
                if (playing) {
                    s.start();
                }
                const auto aim = [&](int n) {
                    return playing ? aimAtBall(s, hz, n) : aimInTurn(n);
                };
                timeMoves(s, count, hz, aim, latencies[which]);
                if (playing) {
                    s.stop();
                    runFor(100);
                }
                progress.at(2 * round + i + 1);
            }
        }
        progress.clear();
        printLatency(mode, hz, latencies[0], latencies[1]);
        const std::string prefix =
            std::string(playing ? "latency-" : "latency-stopped-") + std::to_string(hz);
        samples.write(prefix + "-game", latencies[0].values);
        samples.write(prefix + "-floor", latencies[1].values);
    }
}

} // namespace zorvat::bench
