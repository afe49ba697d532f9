// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "play_use.h"

#include "measure.h"
#include "simulated_player.h"

#include <algorithm>
#include <cstdio>

namespace zorvat::bench {
namespace {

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

} // namespace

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

void printProcessor(const std::string& mode, int seconds, const std::vector<RoundUse>& gameRounds,
                    const std::vector<RoundUse>& floorRounds) {
    const std::vector<double> game = figures(gameRounds, &RoundUse::percent);
    const std::vector<double> floor = figures(floorRounds, &RoundUse::percent);
    const double g = percentile(game, 0.5), f = percentile(floor, 0.5);
    std::printf("processor while playing %s, median of %d rounds of %d s: game window %.2f%% of "
                "one core (rounds %.2f to %.2f), floor %.2f%% (%.2f to %.2f)\n",
                mode.c_str(), int(gameRounds.size()), seconds, g, lowest(game), highest(game), f,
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

} // namespace zorvat::bench
