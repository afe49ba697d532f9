// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "against_floors.h"

#include "floor_widget.h"
#include "frm_zorvat.h"
#include "measure.h"
#include "message_boxes.h"
#include "paint_cadence.h"
#include "paint_watch.h"
#include "play_use.h"
#include "pointer_latency.h"
#include "progress.h"
#include "refresh_interval.h"
#include "subjects.h"

#include <cstdio>
#include <string>
#include <vector>

namespace zorvat::bench {
namespace {

using window::FrmZorvat;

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
    printProcessor(mode, o.floorSeconds, onGame, onFloor);
    printPaints(gameWatch, floorWatch);
    if (mouseHz == 0) {
        printCadence(milliseconds(window::refreshInterval(game.widget)), gameWatch, floorWatch);
        samples.write("paint-interval-game", gameWatch.paintIntervals);
        samples.write("paint-interval-floor", floorWatch.paintIntervals);
        samples.write("tick-interval-game", gameWatch.tickIntervals);
        samples.write("tick-interval-floor", floorWatch.tickIntervals);
    }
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
