// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

// Shows one window and plays in it for N seconds (10 unless told), for a measurement taken outside
// the process (bench/compositor-frames reads the compositor's record of it):
//
//   play_window --play game|floor|loop [--seconds N] [--mouse-hz N] [--hidden 1]
//
// game: the game window, started as a click on "Start" starts it; without a pointer, the paddle
// is put under the ball between ticks through the rules' own data, so that no miss ends the play
// and only the ball is painted. floor: a bare widget whose 5 ms tick moves a ball that is
// painted on the window's update request, with the next one asked for after each paint. loop: the
// same widget painting its ball once a frame on a steady clock of its own.
//
// With --mouse-hz N, a simulated player instead moves the pointer N times a second to the ball's
// height, 3 px above and below it in turn so that every move moves the paddle.
//
// With --hidden 1 the window is hidden once play has started and the paddle is left alone, so
// that the ball misses about every 2.3 s with no frame to paint: it prints how long after the
// missing step's own time each message opened, and the intervals of the clock's seconds.
//
// It prints the steady clock's reading when play starts and ends, at each pointer move and at each
// step of play (an expiry of Timer1, or the floor's tick), in nanoseconds; the processor time of
// the process over the play as a share of one core; its wake-ups (voluntary context switches) a
// second, of the whole process and of its main thread; the steps a second; the age of the shown
// state at each paint of the window (from the last step to the paint); the paints that went into
// another buffer than the paint before; and the misses, whose messages it answers at once.

#include "controls.h"
#include "floor_widget.h"
#include "frm_zorvat.h"
#include "measure.h"
#include "message_boxes.h"
#include "options.h"
#include "simulated_player.h"
#include "twips.h"

#include <QApplication>
#include <QBackingStore>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

using zorvat::bench::Clock;
using zorvat::bench::FloorWidget;
using zorvat::window::FrmZorvat;

namespace {

struct Player {
    std::unique_ptr<QWidget> widget;
    std::function<void()> start;
    std::function<void()> stop;
    // Where the ball's middle is, in the widget's pixels.
    std::function<double()> ballMiddle;
    // The timer whose expiries are the steps of play.
    const QTimer* steps = nullptr;
    // Whether an expiry of it was a step (the game drops those under its miss message).
    std::function<bool()> stepped = [] {
        return true;
    };
};

Player gamePlayer(bool keepPaddleUnderBall) {
    auto game = std::make_unique<FrmZorvat>();
    FrmZorvat& window = *game;
    const zorvat::window::testing::Controls controls(window);
    QLabel* lblStart = controls.lblStart;
    if (keepPaddleUnderBall) {
        QObject::connect(controls.Timer1, &QTimer::timeout, game.get(), [&window] {
            zorvat::bench::putPaddleUnderBall(window.adapter().game().field);
        });
    }
    const auto click = [lblStart] {
        zorvat::window::testing::click(lblStart);
    };
    const auto ballMiddle = [&window] {
        const zorvat::Body& ball = window.adapter().game().field.ball;
        return zorvat::window::toPixels(ball.Top + ball.Height / 2);
    };
    const auto stepped = [&window] {
        return !window.adapter().isShowingMessage();
    };
    return {std::move(game), click, click, ballMiddle, controls.Timer1, stepped};
}

Player floorPlayer(FloorWidget::Pacing pacing) {
    auto floor = std::make_unique<FloorWidget>(pacing);
    FloorWidget* widget = floor.get();
    const auto start = [widget] {
        widget->start();
    };
    const auto stop = [widget] {
        widget->stop();
    };
    const auto ballMiddle = [widget] {
        return widget->ball().center().y();
    };
    return {std::move(floor), start, stop, ballMiddle, &widget->tickTimer()};
}

long long nanoseconds(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

long long nanosecondsNow() {
    return nanoseconds(Clock::now());
}

long mainThreadWakeups() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

// Notes each step of play, and at each paint of the window how long ago the last step was and
// whether it went into another buffer than the paint before.
class StepWatch : public QObject {
public:
    StepWatch(const Player& player, bool hidden) : widget_(*player.widget), hidden_(hidden) {
        connect(player.steps, &QTimer::timeout, this, [this, stepped = player.stepped] {
            if (on && stepped()) {
                steps.push_back(Clock::now());
            }
        });
        player.widget->installEventFilter(this);
    }

    bool on = false;
    std::vector<Clock::time_point> steps;
    std::vector<double> ages;
    // Paints, and those into another buffer than the paint before: on Wayland, Qt paints into
    // a buffer that the compositor has released, and copies the whole window into it first
    // unless it is the one it painted last.
    int paints = 0;
    int bufferChanges = 0;
    // From the missing step's time to its message, in ms.
    std::vector<double> missDelays;
    Clock::time_point begin;

    // A message opens inside the step that missed, before its expiry is noted; the steps run at
    // 5 ms points from the start of play or from the last message's close.
    void missed() {
        const auto now = Clock::now();
        const auto stepsSince = static_cast<int>(steps.size() - stepsBefore_);
        const auto missAt = from_ + std::chrono::milliseconds(5) * (stepsSince + 1);
        missDelays.push_back(zorvat::bench::milliseconds(now - missAt));
    }
    void answered() {
        from_ = Clock::now();
        // The step that missed is noted once its message is answered.
        stepsBefore_ = steps.size() + 1;
    }
    void started() {
        begin = from_ = Clock::now();
        stepsBefore_ = steps.size();
        on = true;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (on && !hidden_ && event->type() == QEvent::Paint && !steps.empty()) {
            ages.push_back(zorvat::bench::milliseconds(Clock::now() - steps.back()));
        }
        if (on && event->type() == QEvent::Paint) {
            paintedInto(widget_.backingStore() ? widget_.backingStore()->paintDevice() : nullptr);
        }
        return false;
    }

private:
    void paintedInto(const QPaintDevice* buffer) {
        bufferChanges += paints > 0 && buffer != lastBuffer_;
        ++paints;
        lastBuffer_ = buffer;
    }

    QWidget& widget_;
    const QPaintDevice* lastBuffer_ = nullptr;
    bool hidden_;
    Clock::time_point from_;
    std::size_t stepsBefore_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    std::string subject;
    int playSeconds = 10;
    int mouseHz = 0;
    int hidden = 0;
    zorvat::bench::OptionParser()
        .text("--play", subject)
        .number("--seconds", playSeconds, 1)
        .number("--mouse-hz", mouseHz, 0, 1000)
        .number("--hidden", hidden, 0, 1)
        .readOrExit(argc, argv);
    if (subject != "game" && subject != "floor" && subject != "loop") {
        std::fprintf(stderr, "play_window: --play takes game, floor or loop\n");
        return 2;
    }
    QApplication app(argc, argv);
    const Player player = subject == "game"    ? gamePlayer(mouseHz == 0 && hidden == 0)
                          : subject == "floor" ? floorPlayer(FloorWidget::Pacing::UpdateRequest)
                                               : floorPlayer(FloorWidget::Pacing::FrameClock);
    StepWatch watch(player, hidden != 0);
    // A miss, which a pointer that comes late can cause, is answered at once.
    const zorvat::window::testing::MessageBoxWatch misses([&watch](QMessageBox& box) {
        watch.missed();
        zorvat::window::testing::answer(box);
        watch.answered();
    });
    std::vector<Clock::time_point> seconds;
    if (subject == "game") {
        QObject::connect(zorvat::window::testing::Controls(*player.widget).tmrClock,
                         &QTimer::timeout, [&seconds] { seconds.push_back(Clock::now()); });
    }
    player.widget->show();
    // Until the window is mapped and its first frames are shown.
    zorvat::bench::runFor(1000);
    std::vector<long long> moves;
    QTimer hand;
    hand.setTimerType(Qt::PreciseTimer);
    QObject::connect(&hand, &QTimer::timeout, [&] {
        const double y = player.ballMiddle() + (moves.size() % 2 == 0 ? -3 : 3);
        moves.push_back(nanosecondsNow());
        zorvat::bench::sendMove(*player.widget, y);
    });
    player.start();
    watch.started();
    if (hidden != 0) {
        player.widget->hide();
    }
    if (mouseHz > 0) {
        hand.start(1000 / mouseHz);
    }
    const zorvat::bench::ProcessUse before = zorvat::bench::processUse();
    const long mainBefore = mainThreadWakeups();
    const auto begin = watch.begin;
    std::printf("play begins %lld\n", nanoseconds(begin));
    zorvat::bench::runFor(playSeconds * 1000);
    const auto end = Clock::now();
    watch.on = false;
    std::printf("play ends %lld\n", nanoseconds(end));
    hand.stop();
    const double spanSeconds = zorvat::bench::milliseconds(end - begin) / 1000;
    const zorvat::bench::ProcessUse after = zorvat::bench::processUse();
    const long mainAfter = mainThreadWakeups();
    const double cpu =
        after.userSeconds + after.systemSeconds - before.userSeconds - before.systemSeconds;
    std::printf("processor %.3f %% of one core\n", 100 * cpu / spanSeconds);
    std::printf("wake-ups %.1f a second\n",
                static_cast<double>(after.wakeups - before.wakeups) / spanSeconds);
    std::printf("main-thread wake-ups %.1f a second\n",
                static_cast<double>(mainAfter - mainBefore) / spanSeconds);
    std::printf("steps %zu in %.3f s: %.3f a second\n", watch.steps.size(), spanSeconds,
                static_cast<double>(watch.steps.size()) / spanSeconds);
    using zorvat::bench::percentile;
    std::printf("age at paint p50 %.3f ms p99 %.3f ms max %.3f ms (%zu paints)\n",
                percentile(watch.ages, 0.5), percentile(watch.ages, 0.99),
                percentile(watch.ages, 1), watch.ages.size());
    std::printf("buffer changes %d of %d paints\n", watch.bufferChanges, watch.paints);
    for (const double delay : watch.missDelays) {
        std::printf("miss message %.3f ms after the miss\n", delay);
    }
    for (std::size_t i = 1; i < seconds.size(); ++i) {
        std::printf("second %.3f ms after the one before\n",
                    zorvat::bench::milliseconds(seconds[i] - seconds[i - 1]));
    }
    for (const long long at : moves) {
        std::printf("pointer move %lld\n", at);
    }
    for (const Clock::time_point at : watch.steps) {
        std::printf("step %lld\n", nanoseconds(at));
    }
    player.stop();
    zorvat::bench::runFor(100);
    std::printf("misses %d\n", misses.shown);
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    return 0;
}
