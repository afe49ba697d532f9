// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "frm_zorvat.h"
#include "message_boxes.h"
#include "play_steps.h"
#include "shown_window.h"
#include "timer_expiry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QWindow>
#include <chrono>

// Timer1's steps computed on demand, through the real window, with its clock in the test's hand.
namespace zorvat::window {
namespace {

using namespace std::chrono_literals;
using namespace testing;
using Time = PlaySteps::Clock::time_point;

// The window with the time in the test's hand and its own timers held back: every step runs
// because a pointer move, the seconds clock, a frame end or the steps' wake timer came, fired
// here. It notes each step that ran and each clock tick, with where the paddle was when it ran.
class SteppedWindow : public QObject {
public:
    SteppedWindow() {
        shown.window.repaints().setClock([this] { return now; });
        shown.window.steps().setClock([this] { return now; });
        for (QTimer* timer : {frameEndTimer, wakeTimer, shown.controls.tmrClock}) {
            gate.guard(timer);
        }
        // Every expiry of Timer1 that the window handles runs a step, which moves the ball; one
        // that it drops leaves the ball where it was. The ball is noted before each expiry.
        shown.controls.Timer1->installEventFilter(this);
        connect(shown.controls.Timer1, &QTimer::timeout, this, [this] {
            const Body before = ballsBefore_.takeLast();
            const Body& ball = shown.field().ball;
            if (ball.Left != before.Left || ball.Top != before.Top) {
                log << QStringLiteral("step %1").arg(shown.field().Paddle.Top);
            }
        });
        connect(shown.controls.tmrClock, &QTimer::timeout, this,
                [this] { log << QStringLiteral("clock"); });
    }

    ShownWindow shown;
    Time now{1h};
    Time start;
    ExpiryGate gate;
    QTimer* frameEndTimer = shown.window.findChild<QTimer*>(QStringLiteral("frameEndTimer"));
    QTimer* wakeTimer =
        shown.window.findChild<QTimer*>(QLatin1StringView(PlaySteps::kWakeTimerName));
    QStringList log;

    void startPlay() {
        start = now;
        QTest::mouseClick(shown.controls.lblStart, Qt::LeftButton);
    }
    // A pointer move over the court at `t`; the paddle's top then, in the log.
    void moveAt(std::chrono::microseconds t, int y) {
        now = start + t;
        const QPointF to(300, y);
        QMouseEvent move(QEvent::MouseMove, to, shown.window.mapToGlobal(to), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&shown.window, &move);
        log << QStringLiteral("move %1").arg(shown.field().Paddle.Top);
    }
    // `timer` runs out at `t`, if it runs.
    bool fireAt(std::chrono::microseconds t, QTimer* timer) {
        now = start + t;
        const bool fired = gate.fire(timer);
        QCoreApplication::sendPostedEvents();
        return fired;
    }
    int steps() const { return int(log.filter(QStringLiteral("step")).size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer &&
            static_cast<QTimerEvent*>(event)->timerId() == shown.controls.Timer1->timerId()) {
            ballsBefore_ << shown.field().ball;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A stack: a step may open the miss message, inside which further expiries come.
    QList<Body> ballsBefore_;
};

// `count` steps, each seeing the paddle at `top`.
QStringList steps(int count, float top) {
    QStringList log;
    for (int i = 0; i < count; ++i) {
        log << QStringLiteral("step %1").arg(top);
    }
    return log;
}

} // namespace

class PlayStepsTest : public QObject {
    Q_OBJECT

private slots:
    // The rules see the steps in their place among the player's moves and the clock's seconds:
    // every step due by an event runs before it, one on the event's very instant too, each
    // exactly once, and a frame end or the wake timer runs those that came due between events.
    void stepsInputsAndClockTicksInOrder() {
        SteppedWindow w;
        QVERIFY(w.shown.exposed);
        w.startPlay();
        // Each move leaves the paddle on the ball's line, so that no miss comes in the second.
        w.moveAt(12ms, 250);
        const float first = w.shown.field().Paddle.Top;
        w.moveAt(15ms, 260);
        const float second = w.shown.field().Paddle.Top;
        QVERIFY(first != 3000 && second != first);
        // Steps at 20 and 25 ms; the wake timer or the frame end asked for by then runs them.
        QVERIFY(w.fireAt(25ms, w.frameEndTimer->isActive() ? w.frameEndTimer : w.wakeTimer));
        // Frames until the second, each running the steps due by it.
        for (auto at = 40ms; at < 1000ms; at += 40ms) {
            QVERIFY(w.fireAt(at, w.frameEndTimer->isActive() ? w.frameEndTimer : w.wakeTimer));
        }
        // The second on the same instant as the 200th step comes after it.
        QVERIFY(w.fireAt(1000ms, w.shown.controls.tmrClock));
        w.moveAt(1001ms, 270);
        const float third = w.shown.field().Paddle.Top;

        QStringList expected = steps(2, 3000) << QStringLiteral("move %1").arg(first);
        expected << steps(1, first) << QStringLiteral("move %1").arg(second);
        expected << steps(200 - 3, second) << QStringLiteral("clock");
        expected << QStringLiteral("move %1").arg(third);
        QCOMPARE(w.log, expected);
        QCOMPARE(w.shown.controls.lblSeconds->text(), QStringLiteral("01"));
    }

    // A step that misses waits inside the message. Nothing steps while it is open, however long;
    // the steps that were due when it opened are dropped, and play goes on from its close: the
    // next step comes one step after it, without catching up.
    void noCatchUpAfterTheMissMessage() {
        SteppedWindow w;
        QVERIFY(w.shown.exposed);
        w.shown.field().ball.Left = -488;
        w.shown.state().xStep = -101;
        Time closed{};
        int stepsWhileOpen = -1;
        MessageBoxWatch boxes([&](QMessageBox& box) {
            const int before = w.steps();
            for (int ms = 100; ms <= 3000; ms += 100) {
                w.fireAt(std::chrono::milliseconds(ms), w.wakeTimer);
                w.fireAt(std::chrono::milliseconds(ms), w.frameEndTimer);
                fire(w.shown.controls.Timer1);
            }
            stepsWhileOpen = w.steps() - before;
            closed = w.now;
            answer(box);
        });
        w.startPlay();
        // Six steps are due; the first misses.
        w.moveAt(30ms, 100);
        QCOMPARE(boxes.shown, 1);
        QCOMPARE(stepsWhileOpen, 0);
        QCOMPARE(w.steps(), 1);
        const float serve = w.shown.field().Width / 2;
        QCOMPARE(w.shown.field().ball.Left, serve);

        const auto sinceClose = [&](std::chrono::microseconds t) {
            return std::chrono::duration_cast<std::chrono::microseconds>(closed - w.start) + t;
        };
        w.moveAt(sinceClose(4999us), 100);
        QCOMPARE(w.steps(), 1);
        w.moveAt(sinceClose(5ms), 100);
        QCOMPARE(w.steps(), 2);
        QCOMPARE(w.shown.field().ball.Left, serve + 100);
        w.moveAt(sinceClose(20ms), 100);
        QCOMPARE(w.steps(), 5);
        QCOMPARE(boxes.shown, 1);
    }

    // The seconds counted while the miss message is open are painted behind it, also where the
    // step that missed ran inside a frame: the frame end's, or the compositor's.
    void secondsPaintedBehindAMessageOpenedInAFrame_data() {
        QTest::addColumn<bool>("compositor");
        QTest::newRow("frame end") << false;
        QTest::newRow("compositor frame") << true;
    }
    void secondsPaintedBehindAMessageOpenedInAFrame() {
        SteppedWindow w;
        QVERIFY(w.shown.exposed);
        w.shown.field().ball.Left = -286;
        w.shown.state().xStep = -101;
        struct Paints : QObject {
            int count = 0;
            bool eventFilter(QObject*, QEvent* event) override {
                count += event->type() == QEvent::Paint ? 1 : 0;
                return false;
            }
        } paints;
        int secondsPaints = -1;
        QString shownText;
        MessageBoxWatch boxes([&](QMessageBox& box) {
            w.shown.controls.lblSeconds->installEventFilter(&paints);
            for (int s = 1; s <= 3; ++s) {
                w.fireAt(std::chrono::milliseconds(1000 * s), w.shown.controls.tmrClock);
                if (w.frameEndTimer->isActive()) {
                    w.fireAt(std::chrono::milliseconds(1000 * s + 17), w.frameEndTimer);
                }
                QTest::qWait(50);
            }
            secondsPaints = paints.count;
            shownText = w.shown.controls.lblSeconds->text();
            answer(box);
        });
        QFETCH(bool, compositor);
        if (compositor) {
            w.shown.window.repaints().setPacedByCompositor(true);
            w.shown.window.repaints().windowShown();
        }
        w.startPlay();
        QVERIFY(w.fireAt(5ms, w.wakeTimer));
        QTest::qWait(30);
        QVERIFY(w.fireAt(10ms, w.wakeTimer));
        QVERIFY(w.shown.window.repaints().frameWanted());
        // A second counted before the frame waits for its paint, which the message holds back.
        QVERIFY(w.fireAt(12ms, w.shown.controls.tmrClock));
        QVERIFY(!w.shown.controls.lblSeconds->updatesEnabled());
        if (compositor) {
            w.now = w.start + 22ms;
            QTRY_COMPARE(boxes.shown, 1);
        } else {
            QVERIFY(w.fireAt(22ms, w.frameEndTimer));
        }
        QCOMPARE(boxes.shown, 1);
        QCOMPARE(shownText, QStringLiteral("04"));
        QVERIFY2(secondsPaints > 0, "the seconds label was not painted while the message was open");
    }

    // Finish ends the program at once, by a click or by its key, though steps are due and one of
    // them would miss: they are not run first, so no message opens for Finish to wait behind.
    void finishEndsAtOnceWithStepsDue_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("click") << false;
        QTest::newRow("Finish key") << true;
    }
    void finishEndsAtOnceWithStepsDue() {
        QFETCH(bool, byKey);
        SteppedWindow w;
        QVERIFY(w.shown.exposed);
        w.shown.field().ball.Left = -286;
        w.shown.state().xStep = -101;
        MessageBoxWatch boxes;
        w.startPlay();
        // Six steps are due; the third misses.
        w.now = w.start + 30ms;
        if (byKey) {
            // Q's press alone: Control's own press is an event of its own, which runs the steps.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier);
            QCoreApplication::sendEvent(&w.shown.window, &press);
        } else {
            QTest::mouseClick(w.shown.controls.lblFinish, Qt::LeftButton);
        }
        QVERIFY(w.shown.window.adapter().hasEnded());
        QCOMPARE(boxes.shown, 0);
        QCOMPARE(w.steps(), 0);
    }

    // Where no frame comes, the steps still run, on the wake timer's coarse interval: a window
    // that is not on the screen, and one whose compositor holds back the frames it was asked for.
    void stepsRunWhileNoFrameComes_data() {
        QTest::addColumn<bool>("hidden");
        QTest::newRow("window hidden") << true;
        QTest::newRow("compositor holding its frames") << false;
    }
    void stepsRunWhileNoFrameComes() {
        QFETCH(bool, hidden);
        SteppedWindow w;
        QVERIFY(w.shown.exposed);
        QWindow* shown = w.shown.window.windowHandle();
        struct HeldFrames : QObject {
            bool eventFilter(QObject*, QEvent* event) override {
                return event->type() == QEvent::UpdateRequest;
            }
        } heldFrames;
        if (hidden) {
            w.shown.window.hide();
            QTRY_VERIFY(!shown->isExposed());
        } else {
            w.shown.window.repaints().setPacedByCompositor(true);
            w.shown.window.repaints().windowShown();
            shown->installEventFilter(&heldFrames);
        }
        w.startPlay();
        for (int ms = 5; ms <= 10; ms += 5) {
            if (w.wakeTimer->isActive() && w.wakeTimer->interval() <= 5) {
                QVERIFY(w.fireAt(std::chrono::milliseconds(ms), w.wakeTimer));
            }
        }
        // Two steps in, the frame is wanted; none comes.
        int stepsSoFar = w.steps();
        for (int ms = 60; ms <= 1000; ms += 50) {
            QVERIFY(w.wakeTimer->isActive());
            QCOMPARE(std::chrono::milliseconds(w.wakeTimer->interval()), PlaySteps::kWithoutFrames);
            QVERIFY(!w.frameEndTimer->isActive());
            QVERIFY(w.fireAt(std::chrono::milliseconds(ms), w.wakeTimer));
            QCOMPARE(w.steps(), ms / 5);
            QVERIFY(w.steps() > stepsSoFar);
            stepsSoFar = w.steps();
        }
    }

    // Stopped play wakes for nothing: no timer event reaches the process once the stop's own
    // paint is made. The window played on its real clocks and timers before.
    void noTimerEventsWhileStopped() {
        ShownWindow w;
        QVERIFY(w.exposed);
        w.click(QStringLiteral("lblStart"));
        QTest::qWait(300);
        QVERIFY(w.controls.Timer1->isActive());
        w.click(QStringLiteral("lblStart"));
        QTest::qWait(100);

        struct TimerEvents : QObject {
            int count = 0;
            bool eventFilter(QObject*, QEvent* event) override {
                count += event->type() == QEvent::Timer ? 1 : 0;
                return false;
            }
        } timerEvents;
        qApp->installEventFilter(&timerEvents);
        QTest::qWait(500);
        qApp->removeEventFilter(&timerEvents);
        QCOMPARE(timerEvents.count, 0);
    }
};

} // namespace zorvat::window

QTEST_MAIN(zorvat::window::PlayStepsTest)
#include "play_steps_test.moc"
