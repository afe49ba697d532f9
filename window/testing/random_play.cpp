// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "random_play.h"

#include <QTest>
#include <QWindow>

namespace zorvat::window::testing {
namespace {

QtMessageHandler passedOn = nullptr;

void dropNoise(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.contains(QLatin1String("does not support propagateSizeHints")) &&
        !text.contains(QLatin1String("occurs outside target window"))) {
        passedOn(type, context, text);
    }
}

} // namespace

void dropRandomPlayNoise() {
    passedOn = qInstallMessageHandler(dropNoise);
}

RandomPlay::RandomPlay(std::uint32_t seed) : rng_(seed) {
    for (QTimer* t : {shown_.controls.Timer1, shown_.controls.tmrClock}) {
        if (t != nullptr) {
            gate_.guard(t);
        }
    }
}

bool RandomPlay::ready() const {
    return shown_.exposed && shown_.controls.complete() && shown_.window.windowHandle();
}

RandomPlay::PointerMove RandomPlay::movePointer() {
    QWidget& window = shown_.window;
    const QRect box = shown_.controls.fraTimeAndScore->geometry();
    const QRect court(0, 0, window.width(), box.top());
    PointerMove move{};
    const int where = below(10);
    if (where < 7) {
        move = {Over::Court, QPoint(below(court.width()), below(court.height()))};
    } else if (where < 9) {
        move = {Over::ScoreBox, box.topLeft() + QPoint(below(box.width()), below(box.height()))};
    } else {
        move = {Over::Outside, QPoint(below(3 * window.width()) - window.width(), -1 - below(200))};
    }
    QTest::mouseMove(window.windowHandle(), move.at);
    return move;
}

void RandomPlay::pressArrow() {
    const Qt::Key key = below(2) == 0 ? Qt::Key_Up : Qt::Key_Down;
    if (below(2) == 0) {
        QTest::keyPress(&shown_.window, key);
    } else {
        QTest::keyRelease(&shown_.window, key);
    }
}

void RandomPlay::clickStart() const {
    click(shown_.controls.lblStart);
}

} // namespace zorvat::window::testing
