// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "against_floors.h"

#include "controls.h"
#include "floor_widget.h"
#include "frm_zorvat.h"
#include "measure.h"
#include "message_boxes.h"
#include "progress.h"
#include "refresh_interval.h"
#include "simulated_player.h"
#include "twips.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zorvat::bench {
namespace {

using window::FrmZorvat;

constexpr double kTargetRatio = 1.1;

void postMove(QWidget& widget, double y) {
    const QPointF at(100, y);
    QCoreApplication::postEvent(&widget,
                                new QMouseEvent(QEvent::MouseMove, at, widget.mapToGlobal(at),
                                                Qt::NoButton, Qt::NoButton, Qt::NoModifier));
}

bool covers(const QRegion& painted, const QRect& shape) {
    return (painted & shape) == QRegion(shape);
}

double pixels(const QRegion& region) {
    double sum = 0;
    for (const QRect& r : region) {
        sum += double(r.width()) * r.height();
    }
    return sum;
}

const char* metOrMissed(bool met) {
    return met ? "met" : "MISSED";
}

// The game window or its floor, as the measurements drive and read them.
struct Subject {
    QWidget& widget;
    std::function<QRect()> paddle;
    std::function<QRect()> ball;
    std::function<double()> ballMiddle;
    // Pixels a tick down (negative: up).
    std::function<double()> ballStep;
    std::function<void()> start;
    std::function<void()> stop;
    const QTimer& tick;
    // Whether an expiry of `tick` moved the ball (the game drops those under its miss message).
    std::function<bool()> tickMoved;
    // Between ticks, puts the paddle under the ball without painting it; empty for the floor,
    // whose ball never misses.
    std::function<void()> keepPaddleUnderBall;
};

// Where the simulated player, who moves the pointer `hz` times a second, puts it for its n-th
// move while playing: where the ball's middle will be at the next move, a little further on its
// way up or down, so that the paddle bends it back, and 3 px to one side or the other in turn, so
// that every move moves the paddle, even beside a wall, which the game's next tick pushes it back
// from.
double aimAtBall(const Subject& s, int hz, int n) {
    constexpr Playfield court = startingCourt();
    const double half = window::toPixels(court.Paddle.Height) / 2;
    const double step = s.ballStep();
    const double ticksToNextMove = 200.0 / hz;
    const double ahead = s.ballMiddle() + step * ticksToNextMove + 6 * ((step > 0) - (step < 0));
    const double y =
        std::clamp(ahead, window::toPixels(court.topwall.Top + court.topwall.Height) + half + 3,
                   window::toPixels(court.bottomwall.Top) - half - 3);
    return y + (n % 2 == 0 ? -3 : 3);
}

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

// Latency with play stopped (only the pointer changes the court) or while playing.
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
    bool eventFilter(QObject*, QEvent* event) override {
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

private:
    void ticked() {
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

    const Subject& s_;
    bool on_ = false;
    std::optional<Clock::time_point> lastPaint_, lastTick_;
    Clock::time_point watchStart_;
    int ticks_ = 0;
};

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

// What one round of play used, in shares of one core, and how often the process woke.
struct RoundUse {
    double percent = 0;
    double userPercent = 0;
    double systemPercent = 0;
    double wakeupsASecond = 0;
};

// What `seconds` of play use, with the simulated player's pointer stream or without one.
RoundUse processorWhilePlaying(const Subject& s, PaintWatch& watch, int seconds, int mouseHz) {
    QTimer player;
    player.setTimerType(Qt::PreciseTimer);
    int moves = 0;
    QObject::connect(&player, &QTimer::timeout,
                     [&] { sendMove(s.widget, aimAtBall(s, mouseHz, moves++)); });
    QMetaObject::Connection keeper;
    if (mouseHz > 0) {
        player.start(1000 / mouseHz);
    } else if (s.keepPaddleUnderBall) {
        keeper = QObject::connect(&s.tick, &QTimer::timeout, s.keepPaddleUnderBall);
    }
    s.start();
    watch.watch(true);
    const ProcessUse before = processUse();
    const auto start = Clock::now();
    runFor(seconds * 1000);
    const ProcessUse after = processUse();
    const double wall = milliseconds(Clock::now() - start) / 1000;
    watch.watch(false);
    s.stop();
    player.stop();
    QObject::disconnect(keeper);
    runFor(100);
    const double user = after.userSeconds - before.userSeconds;
    const double system = after.systemSeconds - before.systemSeconds;
    return {100 * (user + system) / wall, 100 * user / wall, 100 * system / wall,
            double(after.wakeups - before.wakeups) / wall};
}

double lowest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

double highest(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

// One figure of each round.
std::vector<double> figures(const std::vector<RoundUse>& rounds, double RoundUse::* figure) {
    std::vector<double> values;
    values.reserve(rounds.size());
    for (const RoundUse& r : rounds) {
        values.push_back(r.*figure);
    }
    return values;
}

double median(const std::vector<RoundUse>& rounds, double RoundUse::* figure) {
    return percentile(figures(rounds, figure), 0.5);
}

void printProcessor(const std::string& mode, const FloorOptions& o,
                    const std::vector<RoundUse>& gameRounds,
                    const std::vector<RoundUse>& floorRounds) {
    const std::vector<double> game = figures(gameRounds, &RoundUse::percent);
    const std::vector<double> floor = figures(floorRounds, &RoundUse::percent);
    const double g = percentile(game, 0.5), f = percentile(floor, 0.5);
    std::printf("processor while playing %s, median of %d rounds of %d s: game window %.2f%% of "
                "one core (rounds %.2f to %.2f), floor %.2f%% (%.2f to %.2f)\n",
                mode.c_str(), o.floorRounds, o.floorSeconds, g, lowest(game), highest(game), f,
                lowest(floor), highest(floor));
    std::printf("  ratio to the floor: %.2fx; target at most %.1fx: %s\n", g / f, kTargetRatio,
                metOrMissed(g <= kTargetRatio * f));
    std::printf(
        "  medians: game window user %.2f%%, system %.2f%%, %.0f wake-ups a second; floor "
        "user %.2f%%, system %.2f%%, %.0f wake-ups a second\n",
        median(gameRounds, &RoundUse::userPercent), median(gameRounds, &RoundUse::systemPercent),
        median(gameRounds, &RoundUse::wakeupsASecond), median(floorRounds, &RoundUse::userPercent),
        median(floorRounds, &RoundUse::systemPercent),
        median(floorRounds, &RoundUse::wakeupsASecond));
}

std::string intervals(const std::vector<double>& v) {
    char text[96];
    std::snprintf(text, sizeof text, "p50 %.3f ms, p99 %.3f ms, max %.3f ms (%zu paints)",
                  percentile(v, 0.5), percentile(v, 0.99), v.empty() ? 0.0 : highest(v), v.size());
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

// Alternating rounds of play, with the player's pointer stream (mouseHz > 0) or without one.
void measurePlay(const Subject& game, const Subject& floor, const FloorOptions& o, int mouseHz,
                 const SampleFiles& samples) {
    const std::string mode = mouseHz > 0
                                 ? "with " + std::to_string(mouseHz) + " pointer moves a second"
                                 : "without a pointer";
    PaintWatch gameWatch(game), floorWatch(floor);
    std::vector<RoundUse> onGame, onFloor;
    Progress progress("playing " + mode + ", rounds", 2 * o.floorRounds);
    for (int round = 0; round < o.floorRounds; ++round) {
        for (int i = 0; i < 2; ++i) {
            const bool gameNow = (round + i) % 2 == 0;
            (gameNow ? onGame : onFloor)
                .push_back(processorWhilePlaying(gameNow ? game : floor,
                                                 gameNow ? gameWatch : floorWatch, o.floorSeconds,
                                                 mouseHz));
            progress.at(2 * round + i + 1);
        }
    }
    progress.clear();
    printProcessor(mode, o, onGame, onFloor);
    printPaints(gameWatch, floorWatch);
    if (mouseHz == 0) {
        printCadence(milliseconds(window::refreshInterval(game.widget)), gameWatch, floorWatch);
        samples.write("paint-interval-game", gameWatch.paintIntervals);
        samples.write("paint-interval-floor", floorWatch.paintIntervals);
        samples.write("tick-interval-game", gameWatch.tickIntervals);
        samples.write("tick-interval-floor", floorWatch.tickIntervals);
    }
}

Subject gameSubject(FrmZorvat& game) {
    const window::testing::Controls controls(game);
    QLabel* lblStart = controls.lblStart;
    Playfield& field = game.adapter().game().field;
    return {
        .widget = game,
        .paddle = [&field] { return window::toPixels(field.Paddle).toAlignedRect(); },
        .ball = [&field] { return window::toPixels(field.ball).toAlignedRect(); },
        .ballMiddle = [&field] { return window::toPixels(field.ball.Top + field.ball.Height / 2); },
        .ballStep = [&game] { return window::toPixels(game.adapter().game().steps.yStep); },
        .start = [lblStart] { window::testing::click(lblStart); },
        .stop = [lblStart] { window::testing::click(lblStart); },
        .tick = *controls.Timer1,
        .tickMoved = [&game] { return !game.adapter().isShowingMessage(); },
        .keepPaddleUnderBall = [&field] { putPaddleUnderBall(field); },
    };
}

Subject floorSubject(FloorWidget& floor) {
    return {
        .widget = floor,
        .paddle = [&floor] { return floor.paddle().toAlignedRect(); },
        .ball = [&floor] { return floor.ball().toAlignedRect(); },
        .ballMiddle = [&floor] { return floor.ball().center().y(); },
        .ballStep = [&floor] { return floor.ballStep(); },
        .start = [&floor] { floor.start(); },
        .stop = [&floor] { floor.stop(); },
        .tick = floor.tickTimer(),
        .tickMoved = [] { return true; },
        .keepPaddleUnderBall = {},
    };
}

} // namespace

void measureAgainstFloors(const FloorOptions& options, const SampleFiles& samples) {
    if (options.latencyMoves <= 0 && options.floorRounds <= 0) {
        return;
    }
    FrmZorvat gameWindow;
    gameWindow.show();
    FloorWidget floorWidget;
    floorWidget.setBallWithPointer(options.floorBallWithPointer != 0);
    floorWidget.move(gameWindow.x() + gameWindow.frameGeometry().width() + 8, gameWindow.y());
    floorWidget.show();
    runFor(200);
    samples.writeAbout(milliseconds(window::refreshInterval(gameWindow)));
    // The miss messages, should the ball be missed, are answered at once.
    window::testing::MessageBoxWatch misses;
    const Subject game = gameSubject(gameWindow);
    const Subject floor = floorSubject(floorWidget);
    if (options.latencyMoves > 0) {
        measureLatency(game, floor, options.latencyMoves, false, samples);
        measureLatency(game, floor, options.latencyMoves, true, samples);
    }
    if (options.floorRounds > 0) {
        measurePlay(game, floor, options, options.mouseHz, samples);
        measurePlay(game, floor, options, 0, samples);
    }
    std::printf("misses while playing against the floor: %d\n", misses.shown);
}

} // namespace zorvat::bench
