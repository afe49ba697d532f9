// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

// Runs the real game window and measures how it keeps time: ticks per second and the spacing of
// ticks while playing, processor use, timer wake-ups while stopped, and the time to the first
// shown frame beside that of a bare QWidget. Before all that, the pointer's latency, the
// processor use and the cadence of paints beside floors that do the same work (window_latency.h).
//
//   window_bench [--play-seconds N] [--stopped-seconds N] [--rounds N] [--mouse-hz N]
//                [--latency-moves N] [--floor-rounds N] [--floor-seconds N] [--samples DIR]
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

#include "controls.h"
#include "frm_zorvat.h"
#include "measure.h"
#include "message_boxes.h"
#include "miss_memory.h"
#include "progress.h"
#include "samples.h"
#include "window_latency.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using zorvat::bench::Clock;
using zorvat::bench::cpuSeconds;
using zorvat::bench::millisecondsSince;
using zorvat::bench::percentile;
using zorvat::bench::runFor;
using zorvat::window::FrmZorvat;
using zorvat::window::testing::click;
using zorvat::window::testing::Controls;
using zorvat::window::testing::MessageBoxWatch;

namespace {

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
    int mouseHz = 125;
    std::string samples;
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const int value = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--samples")) {
            o.samples = argv[i + 1];
        } else if (!std::strcmp(argv[i], "--play-seconds")) {
            o.playSeconds = value;
        } else if (!std::strcmp(argv[i], "--stopped-seconds")) {
            o.stoppedSeconds = value;
        } else if (!std::strcmp(argv[i], "--rounds")) {
            o.rounds = value;
        } else if (!std::strcmp(argv[i], "--mouse-hz")) {
            o.mouseHz = value;
        }
    }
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

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const bool missMemory = argc > 1 && !std::strcmp(argv[1], "--miss-memory");
    if (missMemory) {
        zorvat::bench::withoutMallocThreadCaches(argv);
    }
    const Options options = parse(argc, argv);
    QApplication app(argc, argv);
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    if (missMemory) {
        return zorvat::bench::measureMissMemory(100, argc > 3 ? std::atoi(argv[3]) : 2000);
    }

    const zorvat::bench::SampleFiles samples(options.samples);
    zorvat::bench::measureAgainstFloors(argc, argv, samples);
    measureStartUp(options.rounds);

    FrmZorvat window;
    window.show();
    runFor(100);
    const Controls controls(window);
    QTimer* timer1 = controls.Timer1;
    QLabel* lblStart = controls.lblStart;

    TimerEventCounter counter;
    app.installEventFilter(&counter);
    // The misses' messages are answered at once.
    const MessageBoxWatch misses;

    // The player keeps the paddle's middle on the ball.
    QTimer player;
    player.setTimerType(Qt::PreciseTimer);
    counter.ignored.push_back(&player);
    QObject::connect(&player, &QTimer::timeout, [&] {
        const zorvat::Body& ball = window.rules().game().field.ball;
        const QPointF at(100, (ball.Top + ball.Height / 2) / 15.0);
        QMouseEvent move(QEvent::MouseMove, at, window.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &move);
    });

    std::vector<Clock::time_point> ticks;
    ticks.reserve(std::size_t(options.playSeconds) * 400);
    QObject::connect(timer1, &QTimer::timeout, [&] {
        if (!window.rules().isShowingMessage()) {
            ticks.push_back(Clock::now());
        }
    });

    if (options.mouseHz > 0) {
        player.start(1000 / options.mouseHz);
    }
    click(lblStart);
    const double cpuBefore = cpuSeconds();
    const auto playStart = Clock::now();
    zorvat::bench::runFor(options.playSeconds * 1000, "playing");
    const double playMs = millisecondsSince(playStart);
    const double playCpu = cpuSeconds() - cpuBefore;
    click(lblStart);
    player.stop();
    // Stopping serves the ball; let that one repaint happen before counting.
    runFor(100);

    std::vector<double> intervals;
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        intervals.push_back(
            std::chrono::duration<double, std::milli>(ticks[i] - ticks[i - 1]).count());
    }
    std::printf("play for %.1f s: %zu ticks, %.2f ticks/s; interval p50 %.3f ms, p99 %.3f ms, "
                "max %.3f ms; misses %d\n",
                playMs / 1000, ticks.size(), static_cast<double>(ticks.size()) / (playMs / 1000),
                percentile(intervals, 0.5), percentile(intervals, 0.99),
                intervals.empty() ? 0.0 : *std::max_element(intervals.begin(), intervals.end()),
                misses.shown);
    std::printf("processor while playing: %.2f%% of one core (user+system, the simulated "
                "player's %d mouse moves a second included)\n",
                100 * playCpu / (playMs / 1000), options.mouseHz);

    const std::size_t ticksBefore = ticks.size();
    counter.timerEvents = 0;
    const double stoppedCpuBefore = cpuSeconds();
    const auto stoppedStart = Clock::now();
    QEventLoop loop;
    QTimer end;
    end.setSingleShot(true);
    end.setTimerType(Qt::PreciseTimer);
    counter.ignored.push_back(&end);
    QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
    end.start(options.stoppedSeconds * 1000);
    loop.exec();
    const double stoppedMs = millisecondsSince(stoppedStart);
    std::printf("stopped for %.1f s: %d timer events, %zu ticks, processor %.3f%% of one core\n",
                stoppedMs / 1000, counter.timerEvents, ticks.size() - ticksBefore,
                100 * (cpuSeconds() - stoppedCpuBefore) / (stoppedMs / 1000));
    return 0;
}
