// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

// Shows one window and plays in it for N seconds (10 unless told), for a measurement taken outside
// the process (bench/compositor-frames reads the compositor's record of it):
//
//   play_window --play game|floor|loop [--seconds N] [--mouse-hz N]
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
// It prints the steady clock's reading when play starts and ends, and at each pointer move, in
// nanoseconds, the processor time of the process over the play as a share of one core, its
// wake-ups (voluntary context switches) a second, and the misses, whose messages it answers at
// once.

#include "controls.h"
#include "floor_widget.h"
#include "frm_zorvat.h"
#include "measure.h"
#include "message_boxes.h"
#include "options.h"
#include "simulated_player.h"
#include "twips.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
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
};

Player gamePlayer(bool withPointer) {
    auto game = std::make_unique<FrmZorvat>();
    FrmZorvat& window = *game;
    const zorvat::window::testing::Controls controls(window);
    QLabel* lblStart = controls.lblStart;
    if (!withPointer) {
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
    return {std::move(game), click, click, ballMiddle};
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
    return {std::move(floor), start, stop, ballMiddle};
}

long long nanosecondsNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

} // namespace

int main(int argc, char** argv) {
    std::string subject;
    int seconds = 10;
    int mouseHz = 0;
    zorvat::bench::OptionParser()
        .text("--play", subject)
        .number("--seconds", seconds, 1)
        .number("--mouse-hz", mouseHz, 0, 1000)
        .readOrExit(argc, argv);
    if (subject != "game" && subject != "floor" && subject != "loop") {
        std::fprintf(stderr, "play_window: --play takes game, floor or loop\n");
        return 2;
    }
    QApplication app(argc, argv);
    const Player player = subject == "game"    ? gamePlayer(mouseHz > 0)
                          : subject == "floor" ? floorPlayer(FloorWidget::Pacing::UpdateRequest)
                                               : floorPlayer(FloorWidget::Pacing::FrameClock);
    // A miss, which a pointer that comes late can cause, is answered at once.
    const zorvat::window::testing::MessageBoxWatch misses;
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
    if (mouseHz > 0) {
        hand.start(1000 / mouseHz);
    }
    const zorvat::bench::ProcessUse before = zorvat::bench::processUse();
    const auto begin = Clock::now();
    std::printf("play begins %lld\n", nanosecondsNow());
    zorvat::bench::runFor(seconds * 1000);
    std::printf("play ends %lld\n", nanosecondsNow());
    hand.stop();
    const double playSeconds = zorvat::bench::milliseconds(Clock::now() - begin) / 1000;
    const zorvat::bench::ProcessUse after = zorvat::bench::processUse();
    const double cpu =
        after.userSeconds + after.systemSeconds - before.userSeconds - before.systemSeconds;
    std::printf("processor %.3f %% of one core\n", 100 * cpu / playSeconds);
    std::printf("wake-ups %.1f a second\n",
                static_cast<double>(after.wakeups - before.wakeups) / playSeconds);
    for (const long long at : moves) {
        std::printf("pointer move %lld\n", at);
    }
    player.stop();
    zorvat::bench::runFor(100);
    std::printf("misses %d\n", misses.shown);
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    return 0;
}
