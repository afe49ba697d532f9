// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

// Runs the real game window and measures how it keeps time: ticks per second and the spacing of
// ticks while playing, processor use, timer wake-ups while stopped, and the time to the first
// shown frame beside that of a bare QWidget. Before all that, the pointer's latency, the
// processor use and the cadence of paints beside floors that do the same work (against_floors.h).
//
//   window_bench [--play-seconds N] [--stopped-seconds N] [--rounds N] [--mouse-hz N]
//                [--latency-moves N] [--floor-rounds N] [--floor-seconds N]
//                [--floor-ball-with-pointer 1] [--samples DIR]
//   window_bench --miss-memory [--misses N]
//
// A simulated player keeps the paddle on the ball with N mouse moves a second (125 unless
// told; 0 leaves the paddle alone, and the misses' messages are answered at once).
//
// --miss-memory instead misses the ball on every tick, answers each message at once, and reports
// resident memory and heap in use at miss 100 and at miss 2000 (or N).
//
// --samples DIR also writes the measured series, one file each, into DIR (samples.h).
//
// In a terminal, a line on standard error shows which phase runs and how far along it is.
//
// Without QT_QPA_PLATFORM it runs on the offscreen platform.

#include "against_floors.h"
#include "controls.h"
#include "frm_zorvat.h"
#include "measure.h"
#include "message_boxes.h"
#include "miss_memory.h"
#include "options.h"
#include "progress.h"
#include "samples.h"
#include "simulated_player.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using zorvat::bench::Clock;
using zorvat::bench::cpuSeconds;
using zorvat::bench::FloorOptions;
using zorvat::bench::milliseconds;
using zorvat::bench::millisecondsSince;
using zorvat::bench::percentile;
using zorvat::bench::runFor;
using zorvat::bench::sendMove;
using zorvat::window::FrmZorvat;
using zorvat::window::testing::click;
using zorvat::window::testing::Controls;
using zorvat::window::testing::MessageBoxWatch;

namespace {

// Its figures are the growth from this miss on.
constexpr int kFirstMissMeasured = 100;

// Notes when a widget has been painted for the first time.
class FirstPaint : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
};

// Milliseconds from constructing a window to the end of its first paint.
double timeToFirstFrame(const std::function<std::unique_ptr<QWidget>()>& make) {
    const auto start = Clock::now();
    std::unique_ptr<QWidget> widget = make();
    FirstPaint watch;
    widget->installEventFilter(&watch);
    widget->show();
    while (!watch.painted) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QCoreApplication::processEvents();
    return millisecondsSince(start);
}

// Counts timer events to anything but the benchmark's own timers.
class TimerEventCounter : public QObject {
public:
    int timerEvents = 0;
    std::vector<const QObject*> ignored;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer &&
            std::find(ignored.begin(), ignored.end(), watched) == ignored.end()) {
            ++timerEvents;
        }
        return false;
    }
};

struct Options {
    int playSeconds = 10;
    int stoppedSeconds = 2;
    int rounds = 5;
    std::string samples;
    bool missMemory = false;
    int misses = 2000;
    FloorOptions floors;
};

Options parse(int argc, char** argv) {
    Options o;
    FloorOptions& f = o.floors;
    zorvat::bench::OptionParser()
        .number("--play-seconds", o.playSeconds)
        .number("--stopped-seconds", o.stoppedSeconds)
        // The start-up figures quote the first round.
        .number("--rounds", o.rounds, 1)
        .number("--mouse-hz", f.mouseHz)
        .text("--samples", o.samples)
        .number("--latency-moves", f.latencyMoves)
        .number("--floor-rounds", f.floorRounds)
        .number("--floor-seconds", f.floorSeconds)
        .number("--floor-ball-with-pointer", f.floorBallWithPointer, 0, 1)
        .flag("--miss-memory", o.missMemory)
        // Past the first miss measured, which is the 100th.
        .number("--misses", o.misses, kFirstMissMeasured + 1)
        .readOrExit(argc, argv);
    return o;
}

void measureStartUp(int rounds) {
    std::vector<double> bare, game;
    for (int i = 0; i < rounds; ++i) {
        bare.push_back(timeToFirstFrame([] {
            auto w = std::make_unique<QWidget>();
            w->resize(592, 526);
            return w;
        }));
        game.push_back(timeToFirstFrame([] { return std::make_unique<FrmZorvat>(); }));
    }
    std::printf("start-up to first frame: game window %.2f ms (first %.2f ms), bare QWidget "
                "%.2f ms (first %.2f ms); median of %d rounds\n",
                percentile(game, 0.5), game.front(), percentile(bare, 0.5), bare.front(), rounds);
}

// The window played by the simulated player, then left stopped: the ticks it times, the timer
// events it counts and the misses it answers at once.
class PlayedWindow {
public:
    PlayedWindow() {
        window_.show();
        runFor(100);
        qApp->installEventFilter(&counter_);
        QObject::connect(controls_.Timer1, &QTimer::timeout, [this] {
            if (!window_.adapter().isShowingMessage()) {
                ticks_.push_back(Clock::now());
            }
        });
    }

    void measurePlay(int seconds, int mouseHz) {
        // The player keeps the paddle's middle on the ball.
        QTimer player;
        player.setTimerType(Qt::PreciseTimer);
        counter_.ignored.push_back(&player);
        QObject::connect(&player, &QTimer::timeout, [this] {
            const zorvat::Body& ball = window_.adapter().game().field.ball;
            sendMove(window_, (ball.Top + ball.Height / 2) / 15.0);
        });
        ticks_.reserve(std::size_t(seconds) * 400);
        if (mouseHz > 0) {
            player.start(1000 / mouseHz);
        }
        click(controls_.lblStart);
        const double cpuBefore = cpuSeconds();
        const auto start = Clock::now();
        runFor(seconds * 1000, "playing");
        const double ms = millisecondsSince(start);
        const double cpu = cpuSeconds() - cpuBefore;
        click(controls_.lblStart);
        player.stop();
        // Stopping serves the ball; let that one repaint happen before counting.
        runFor(100);
        printPlay(ms);
        std::printf("processor while playing: %.2f%% of one core (user+system, the simulated "
                    "player's %d mouse moves a second included)\n",
                    100 * cpu / (ms / 1000), mouseHz);
    }

    void measureStopped(int seconds) {
        const std::size_t ticksBefore = ticks_.size();
        counter_.timerEvents = 0;
        const double cpuBefore = cpuSeconds();
        const auto start = Clock::now();
        QEventLoop loop;
        QTimer end;
        end.setSingleShot(true);
        end.setTimerType(Qt::PreciseTimer);
        counter_.ignored.push_back(&end);
        QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
        end.start(seconds * 1000);
        loop.exec();
        const double ms = millisecondsSince(start);
        std::printf(
            "stopped for %.1f s: %d timer events, %zu ticks, processor %.3f%% of one core\n",
            ms / 1000, counter_.timerEvents, ticks_.size() - ticksBefore,
            100 * (cpuSeconds() - cpuBefore) / (ms / 1000));
    }

private:
    void printPlay(double ms) const {
        std::vector<double> intervals;
        for (std::size_t i = 1; i < ticks_.size(); ++i) {
            intervals.push_back(milliseconds(ticks_[i] - ticks_[i - 1]));
        }
        std::printf("play for %.1f s: %zu ticks, %.2f ticks/s; interval p50 %.3f ms, p99 %.3f ms, "
                    "max %.3f ms; misses %d\n",
                    ms / 1000, ticks_.size(), static_cast<double>(ticks_.size()) / (ms / 1000),
                    percentile(intervals, 0.5), percentile(intervals, 0.99),
                    intervals.empty() ? 0.0 : *std::max_element(intervals.begin(), intervals.end()),
                    misses_.shown);
    }

    FrmZorvat window_;
    const Controls controls_{window_};
    TimerEventCounter counter_;
    // The misses' messages are answered at once.
    MessageBoxWatch misses_;
    std::vector<Clock::time_point> ticks_;
};

} // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    if (options.missMemory) {
        zorvat::bench::withoutMallocThreadCaches(argv);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    if (options.missMemory) {
        return zorvat::bench::measureMissMemory(kFirstMissMeasured, options.misses);
    }
    const zorvat::bench::SampleFiles samples(options.samples);
    zorvat::bench::measureAgainstFloors(options.floors, samples);
    measureStartUp(options.rounds);
    PlayedWindow played;
    played.measurePlay(options.playSeconds, options.floors.mouseHz);
    played.measureStopped(options.stoppedSeconds);
    return 0;
}
