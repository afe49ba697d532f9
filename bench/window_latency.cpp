// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "window_latency.h"

#include "controls.h"
#include "frm_zorvat.h"
#include "measure.h"
#include "message_boxes.h"
#include "repaint_pacer.h"
#include "screen_frame.h"
#include "twips.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace zorvat::bench {
namespace {

using window::FrmZorvat;

struct Options {
    int latencyMoves = 600;
    int floorRounds = 6;
    int floorSeconds = 3;
    int mouseHz = 125;
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; ++i) {
        const int value = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--latency-moves")) {
            o.latencyMoves = value;
        } else if (!std::strcmp(argv[i], "--floor-rounds")) {
            o.floorRounds = value;
        } else if (!std::strcmp(argv[i], "--floor-seconds")) {
            o.floorSeconds = value;
        } else if (!std::strcmp(argv[i], "--mouse-hz")) {
            o.mouseHz = value;
        }
    }
    return o;
}

QRect paintedArea(const QRectF& shape) {
    return shape.toAlignedRect().adjusted(-1, -1, 1, 1);
}

void paintShape(QPainter& painter, const QRectF& shape, const QColor& fill, bool round) {
    painter.setPen(QPen(Qt::black, 1.0));
    painter.setBrush(fill);
    const QRectF inside = shape.adjusted(0.5, 0.5, -0.5, -0.5);
    round ? painter.drawEllipse(inside) : painter.drawRect(inside);
}

void postMove(QWidget& widget, double y) {
    const QPointF at(100, y);
    QCoreApplication::postEvent(&widget,
                                new QMouseEvent(QEvent::MouseMove, at, widget.mapToGlobal(at),
                                                Qt::NoButton, Qt::NoButton, Qt::NoModifier));
}

void sendMove(QWidget& widget, double y) {
    const QPointF at(100, y);
    QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &move);
}

// The toolkit's floor for a pointer move: a paddle-sized rectangle repainted at once, or, paced,
// by the game's rule: at once unless the last paint is less than a frame old.
class BarePaddle : public QWidget {
public:
    explicit BarePaddle(bool paced) : paced_(paced) {
        resize(592, 526);
        setMouseTracking(true);
        frameEnd_.setSingleShot(true);
        frameEnd_.setTimerType(Qt::PreciseTimer);
        connect(&frameEnd_, &QTimer::timeout, this, [this] {
            pacer_.frameEnded();
            update(gathered_);
            gathered_ = {};
        });
    }
    QRect shown() const { return paddle_.toAlignedRect(); }

protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        const QRect before = paintedArea(paddle_);
        paddle_.moveTop(event->position().y() - paddle_.height() / 2);
        const QRegion changed = QRegion(before) + paintedArea(paddle_);
        paced_ ? pace(changed) : update(changed);
    }
    void paintEvent(QPaintEvent*) override {
        pacer_.painted(Clock::now());
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintShape(painter, paddle_, Qt::red, false);
    }

private:
    void pace(const QRegion& changed) {
        const auto now = Clock::now();
        switch (pacer_.changed(now, window::screenFrame(*this))) {
        case window::RepaintPacer::Repaint::Now:
            update(changed);
            break;
        case window::RepaintPacer::Repaint::AtFrameEnd:
            gathered_ += changed;
            frameEnd_.start(std::chrono::ceil<std::chrono::milliseconds>(pacer_.due() - now));
            break;
        case window::RepaintPacer::Repaint::Gathered:
            gathered_ += changed;
            break;
        }
    }

    bool paced_;
    QRectF paddle_{16, 200, 9, 57};
    window::RepaintPacer pacer_;
    QTimer frameEnd_;
    QRegion gathered_;
};

// Times pointer moves from their delivery to a widget to the end of the update (paint and
// flush) whose paint covers where the move put its shape.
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
    std::size_t unshown() const { return waiting_.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseMove:
            waiting_.push_back(Clock::now());
            return false;
        case QEvent::Paint: {
            const QRegion area(shown_());
            covered_ = covered_ || (static_cast<QPaintEvent*>(event)->region() & area) == area;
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
        watched->event(event);
        const auto end = Clock::now();
        inUpdate_ = false;
        if (covered_) {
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
};

struct Latencies {
    std::vector<double> values;
    std::size_t unshown = 0;
};

// Posts `count` pointer moves to the widget, `hz` a second, each to a new height, and times
// each to its paint.
void timeMoves(QWidget& widget, const std::function<QRect()>& shown, int count, int hz,
               Latencies& into) {
    LatencyProbe probe(widget, shown);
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
        postMove(widget, 100 + (sent % 160) * 1.5);
        ++sent;
    });
    sender.start(std::max(1, 1000 / hz));
    loop.exec();
    into.values.insert(into.values.end(), probe.latencies.begin(), probe.latencies.end());
    into.unshown += probe.unshown();
}

void printLatency(int hz, const Latencies& game, const Latencies& bare, const Latencies& paced) {
    const double g50 = percentile(game.values, 0.5), g99 = percentile(game.values, 0.99);
    const double b50 = percentile(bare.values, 0.5), b99 = percentile(bare.values, 0.99);
    const double p50 = percentile(paced.values, 0.5), p99 = percentile(paced.values, 0.99);
    std::printf("pointer to paint at %d moves/s: game window p50 %.3f ms, p99 %.3f ms (%zu moves, "
                "%zu unshown); bare QWidget p50 %.3f ms, p99 %.3f ms (%zu moves, %zu unshown); "
                "bare QWidget paced once a frame p50 %.3f ms, p99 %.3f ms\n",
                hz, g50, g99, game.values.size(), game.unshown, b50, b99, bare.values.size(),
                bare.unshown, p50, p99);
    std::printf("  ratio to the bare QWidget: p50 %.2fx (%+.3f ms), p99 %.2fx (%+.3f ms); target "
                "at most 1.15x and 1 ms above\n",
                g50 / b50, g50 - b50, g99 / b99, g99 - b99);
    std::printf("  ratio to the paced bare QWidget: p50 %.2fx (%+.3f ms), p99 %.2fx (%+.3f ms)\n",
                g50 / p50, g50 - p50, g99 / p99, g99 - p99);
}

void measureLatency(FrmZorvat& game, int moves) {
    BarePaddle bare(false);
    BarePaddle paced(true);
    for (BarePaddle* w : {&bare, &paced}) {
        w->move(game.x() + game.frameGeometry().width() + 8, game.y());
        w->show();
    }
    runFor(200);
    const Body& paddle = game.rules().game().field.Paddle;
    struct Subject {
        QWidget& widget;
        std::function<QRect()> shown;
        Latencies latencies;
    };
    const int rounds = 6;
    // 50 a second: every move comes more than a frame after the one before.
    for (const int hz : {125, 1000, 50}) {
        Subject subjects[] = {
            {game, [&] { return window::toPixels(paddle).toAlignedRect(); }, {}},
            {bare, [&] { return bare.shown(); }, {}},
            {paced, [&] { return paced.shown(); }, {}},
        };
        const int count = (moves + rounds - 1) / rounds;
        for (int round = 0; round < rounds; ++round) {
            // Each goes first in turn.
            for (int i = 0; i < 3; ++i) {
                Subject& s = subjects[(round + i) % 3];
                timeMoves(s.widget, s.shown, count, hz, s.latencies);
            }
        }
        printLatency(hz, subjects[0].latencies, subjects[1].latencies, subjects[2].latencies);
    }
}

// The toolkit's floor for play: a circle moved every 5 ms by a precise timer and a paddle moved
// by the pointer, both repainted where they changed once a frame.
class FloorLoop : public QWidget {
public:
    FloorLoop() {
        resize(592, 526);
        setMouseTracking(true);
        tick_.setTimerType(Qt::PreciseTimer);
        tick_.setInterval(5);
        connect(&tick_, &QTimer::timeout, this, [this] { step(); });
        connect(&frame_, &QTimer::timeout, this, [this] {
            if (!pending_.isEmpty()) {
                update(pending_);
                pending_ = {};
            }
        });
    }
    void start() {
        frame_.start(std::chrono::round<std::chrono::milliseconds>(window::screenFrame(*this)));
        tick_.start();
    }
    void stop() {
        tick_.stop();
        frame_.stop();
    }
    double ballMiddle() const { return ball_.center().y(); }

protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        pending_ += paintedArea(paddle_);
        paddle_.moveTop(event->position().y() - paddle_.height() / 2);
        pending_ += paintedArea(paddle_);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintShape(painter, paddle_, Qt::red, false);
        paintShape(painter, ball_, Qt::black, true);
    }

private:
    void step() {
        pending_ += paintedArea(ball_);
        ball_.translate(dx_, dy_);
        if (ball_.left() < 30 || ball_.right() > 580) {
            dx_ = -dx_;
        }
        if (ball_.top() < 10 || ball_.bottom() > 440) {
            dy_ = -dy_;
        }
        pending_ += paintedArea(ball_);
    }

    QTimer tick_, frame_;
    QRectF ball_{290, 258, 13, 13};
    QRectF paddle_{16, 200, 9, 57};
    QRegion pending_;
    double dx_ = 6.67, dy_ = 3.3;
};

// Share of one core used over `seconds` of play, with a player who keeps the paddle on the ball.
double processorWhilePlaying(QWidget& widget, const std::function<double()>& ballMiddle,
                             const std::function<void()>& startOrStop, int seconds, int mouseHz) {
    QTimer player;
    player.setTimerType(Qt::PreciseTimer);
    QObject::connect(&player, &QTimer::timeout, [&] { sendMove(widget, ballMiddle()); });
    if (mouseHz > 0) {
        player.start(1000 / mouseHz);
    }
    startOrStop();
    const double before = cpuSeconds();
    const auto start = Clock::now();
    runFor(seconds * 1000);
    const double used = cpuSeconds() - before;
    const double wall = milliseconds(Clock::now() - start) / 1000;
    startOrStop();
    player.stop();
    runFor(100);
    return 100 * used / wall;
}

void measureProcessor(FrmZorvat& game, const Options& o) {
    // The miss messages are answered at once.
    window::testing::MessageBoxWatch answerer;
    FloorLoop floor;
    floor.move(game.x() + game.frameGeometry().width() + 8, game.y());
    floor.show();
    runFor(200);
    QLabel* lblStart = window::testing::Controls(game).lblStart;
    const Body& ball = game.rules().game().field.ball;
    const auto gameBall = [&] {
        return window::toPixels(ball.Top + ball.Height / 2);
    };
    bool floorRunning = false;
    const auto startOrStopFloor = [&] {
        floorRunning ? floor.stop() : floor.start();
        floorRunning = !floorRunning;
    };
    std::vector<double> onGame, onFloor;
    for (int round = 0; round < o.floorRounds; ++round) {
        const auto playGame = [&] {
            onGame.push_back(processorWhilePlaying(
                game, gameBall, [&] { window::testing::click(lblStart); }, o.floorSeconds,
                o.mouseHz));
        };
        const auto playFloor = [&] {
            onFloor.push_back(processorWhilePlaying(
                floor, [&] { return floor.ballMiddle(); }, startOrStopFloor, o.floorSeconds,
                o.mouseHz));
        };
        if (round % 2 == 0) {
            playGame();
            playFloor();
        } else {
            playFloor();
            playGame();
        }
    }
    const double g = percentile(onGame, 0.5), f = percentile(onFloor, 0.5);
    std::printf("processor while playing, median of %d rounds of %d s (%d mouse moves a second): "
                "game window %.2f%% of one core (rounds %.2f to %.2f), floor loop %.2f%% (%.2f "
                "to %.2f)\n",
                o.floorRounds, o.floorSeconds, o.mouseHz, g,
                *std::min_element(onGame.begin(), onGame.end()),
                *std::max_element(onGame.begin(), onGame.end()), f,
                *std::min_element(onFloor.begin(), onFloor.end()),
                *std::max_element(onFloor.begin(), onFloor.end()));
    std::printf("  ratio to the floor loop: %.2fx; target at most 1.1x\n", g / f);
}

} // namespace

void measureAgainstFloors(int argc, char** argv) {
    const Options options = parse(argc, argv);
    if (options.latencyMoves <= 0 && options.floorRounds <= 0) {
        return;
    }
    FrmZorvat game;
    game.show();
    runFor(200);
    if (options.latencyMoves > 0) {
        measureLatency(game, options.latencyMoves);
    }
    if (options.floorRounds > 0) {
        measureProcessor(game, options);
    }
}

} // namespace zorvat::bench
