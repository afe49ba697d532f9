// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "subjects.h"

#include "controls.h"
#include "floor_widget.h"
#include "frm_zorvat.h"
#include "simulated_player.h"
#include "twips.h"

#include <QLabel>
#include <algorithm>

namespace zorvat::bench {

using window::FrmZorvat;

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

} // namespace zorvat::bench
