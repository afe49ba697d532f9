// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

// Shows one window and plays in it for a while, with no pointer, for a measurement taken outside
// the process (bench/compositor-frames reads the compositor's record of it):
//
//   play_window --play game|floor|loop [--seconds N]
//
// game: the game window (N seconds, 10 unless told), started as a click on "Start" starts it;
// between ticks the paddle is put under the ball through the rules' own data, so that no miss ends
// the play and only the ball is painted. floor: a bare widget whose 5 ms tick moves a ball that is
// painted on the window's update request, with the next one asked for after each paint. loop: the
// same widget painting its ball once a frame on a steady clock of its own.
//
// It prints the steady clock's reading when play starts and ends, in nanoseconds, and the
// processor time of the process over the play as a share of one core.

#include "controls.h"
#include "floor_widget.h"
#include "frm_zorvat.h"
#include "measure.h"
#include "options.h"

#include <QApplication>
#include <QLabel>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

using zorvat::bench::Clock;
using zorvat::bench::FloorWidget;
using zorvat::window::FrmZorvat;

namespace {

struct Player {
    std::unique_ptr<QWidget> widget;
    std::function<void()> start;
    std::function<void()> stop;
};

Player gamePlayer() {
    auto game = std::make_unique<FrmZorvat>();
    FrmZorvat& window = *game;
    const zorvat::window::testing::Controls controls(window);
    QLabel* lblStart = controls.lblStart;
    const auto keepPaddleUnderBall = [&window] {
        zorvat::Playfield& field = window.rules().game().field;
        // Between the walls, where the next tick leaves it.
        const float top = field.ball.Top + field.ball.Height / 2 - field.Paddle.Height / 2;
        field.Paddle.Top = std::clamp(top, field.topwall.Top + field.topwall.Height,
                                      field.bottomwall.Top - field.Paddle.Height);
    };
    QObject::connect(controls.Timer1, &QTimer::timeout, game.get(), keepPaddleUnderBall);
    const auto click = [lblStart] {
        zorvat::window::testing::click(lblStart);
    };
    return {std::move(game), click, click};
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
    return {std::move(floor), start, stop};
}

long long nanosecondsNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

} // namespace

int main(int argc, char** argv) {
    std::string subject;
    int seconds = 10;
    zorvat::bench::OptionParser()
        .text("--play", subject)
        .number("--seconds", seconds, 1)
        .readOrExit(argc, argv);
    if (subject != "game" && subject != "floor" && subject != "loop") {
        std::fprintf(stderr, "play_window: --play takes game, floor or loop\n");
        return 2;
    }
    QApplication app(argc, argv);
    const Player player = subject == "game"    ? gamePlayer()
                          : subject == "floor" ? floorPlayer(FloorWidget::Pacing::UpdateRequest)
                                               : floorPlayer(FloorWidget::Pacing::FrameClock);
    player.widget->show();
    // Until the window is mapped and its first frames are shown.
    zorvat::bench::runFor(1000);
    player.start();
    const double cpuBefore = zorvat::bench::cpuSeconds();
    const auto begin = Clock::now();
    std::printf("play begins %lld\n", nanosecondsNow());
    zorvat::bench::runFor(seconds * 1000);
    std::printf("play ends %lld\n", nanosecondsNow());
    const double playSeconds = zorvat::bench::milliseconds(Clock::now() - begin) / 1000;
    std::printf("processor %.3f %% of one core\n",
                100 * (zorvat::bench::cpuSeconds() - cpuBefore) / playSeconds);
    player.stop();
    zorvat::bench::runFor(100);
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    return 0;
}
