// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "event_loop.h"
#include "frm_zorvat.h"
#include "refresh_interval.h"
#include "shown_window.h"
#include "timer_expiry.h"
#include "twips.h"

#include <QTest>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <optional>
#include <qpa/qplatformwindow.h>
#include <vector>

using namespace zorvat;
using namespace zorvat::window;
using namespace zorvat::window::testing;

namespace {

// Gathers what the window repaints.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

// Stands in for a compositor that tells the window when it wants the next frame. The platform's
// own answer to the window's update request (here a timer of Qt's, should the event loop run) is
// held back. The test delivers the request when it says the compositor wants a frame, as Qt's
// Wayland platform does on the compositor's frame callback.
class StandInCompositor : public QObject {
public:
    explicit StandInCompositor(QWidget& window) : window_(window) {}
    // Once the window is shown, and so has a window of the platform's.
    void watch() { window_.windowHandle()->installEventFilter(this); }
    // The window has requested a frame, and not had it yet.
    bool requested() const { return held_ || platformWindow()->hasPendingUpdateRequest(); }
    // The compositor wants a frame: the window's request, if it made one, is delivered.
    bool deliverFrame() {
        if (!requested()) {
            return false;
        }
        held_ = false;
        delivering_ = true;
        if (platformWindow()->hasPendingUpdateRequest()) {
            platformWindow()->deliverUpdateRequest();
        } else {
            QEvent request(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(window_.windowHandle(), &request);
        }
        delivering_ = false;
        return true;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::UpdateRequest || delivering_) {
            return false;
        }
        held_ = true;
        return true;
    }

private:
    QPlatformWindow* platformWindow() const { return window_.windowHandle()->handle(); }

    QWidget& window_;
    bool held_ = false;
    bool delivering_ = false;
};

// The window with its repaints' clock and its timers in the test's hand: it notes every paint,
// and the frame end timer runs out, by the clock, when it was armed to. Paced by the compositor,
// the test says when the compositor wants a frame.
class PacedRepaints : public QObject {
public:
    using Time = std::chrono::steady_clock::time_point;
    struct Paint {
        Time at;
        QRegion region;
        Body ball;
        Body paddle;
        int ticks; // since the paint before
    };

    explicit PacedRepaints(bool byCompositor = false) {
        window.repaints().setClock([this] { return now; });
        // The steps' own time stands still: a fired frame end opens the gate to Timer1's expiries
        // too, and would let through the steps a slow run made due.
        window.steps().setClock([held = now] { return held; });
        window.repaints().setPacedByCompositor(byCompositor);
        window.installEventFilter(this);
        controls.lblSeconds->installEventFilter(this);
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
        QCoreApplication::sendPostedEvents();
        frameEndTimer = window.findChild<QTimer*>(QStringLiteral("frameEndTimer"));
        for (QTimer* timer : {controls.Timer1, controls.tmrClock, frameEndTimer}) {
            gate.guard(timer);
        }
        interval = refreshInterval(window);
        compositor.watch();
        paints.clear();
    }
    Time now{std::chrono::hours(1)};
    // The screen's refresh interval.
    std::chrono::steady_clock::duration interval{};
    FrmZorvat window;
    Controls controls{window};
    ExpiryGate gate;
    bool exposed = false;
    QTimer* frameEndTimer = nullptr;
    std::optional<Time> frameEndRunsOut;
    StandInCompositor compositor{window};
    std::vector<Paint> paints;
    int ticks = 0;
    int secondsPainted = 0;

    Playfield& field() { return window.adapter().game().field; }

    // A second on, play starts. Returns when.
    Time startPlay() {
        now += std::chrono::seconds(1);
        QTest::mouseClick(controls.lblStart, Qt::LeftButton);
        return now;
    }
    // Play starts and its first two ticks run, 5 ms apart. Returns when play started.
    Time startWithTwoTicks() {
        const Time start = startPlay();
        tick(start);
        tick(start + std::chrono::milliseconds(5));
        return start;
    }
    // Play starts with the ball aslant, so that the rectangles of its ticks would make a
    // staircase.
    void startAslant() {
        window.adapter().game().steps.yStep = 40;
        startPlay();
    }

    // Play starts aslant and, a millisecond after its first tick, the paddle is dragged below
    // the window, the button still held. Returns when play started.
    Time dragPaddleOffInPlay() {
        startAslant();
        const auto start = now;
        QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(300, 200));
        tick(start);
        at(start + std::chrono::milliseconds(1));
        drag(QPointF(300, 700));
        return start;
    }
    // Two milliseconds on, the paddle dragged off is dragged back into the court. Returns the last
    // paint before that.
    Paint dragPaddleBack() {
        Paint last = paints.back();
        at(now + std::chrono::milliseconds(2));
        drag(QPointF(300, 200));
        return last;
    }

    // The clock moves on to `t`; the frame end's timer runs out on the way if it is due. It may
    // be started again as it runs out, for the next frame end.
    void at(Time t) {
        if (frameEndRunsOut && *frameEndRunsOut <= t) {
            now = *frameEndRunsOut;
            frameEndRunsOut.reset();
            QVERIFY(gate.fire(frameEndTimer));
            settle();
        }
        now = t;
    }
    // The compositor wants a frame at `t`; whether the window had requested one.
    bool compositorFrame(Time t) {
        at(t);
        const bool requested = compositor.deliverFrame();
        settle();
        return requested;
    }
    void tick(Time t) {
        at(t);
        ++ticks;
        QVERIFY(gate.fire(controls.Timer1));
        settle();
    }
    // A pointer move over the court, and whatever paint it asks for at once.
    void move(int y) { moveTo(QPointF(300, y), Qt::NoButton); }
    // With a button held the window follows the pointer wherever it goes, outside it too.
    void drag(QPointF to) { moveTo(to, Qt::LeftButton); }
    void moveTo(QPointF to, Qt::MouseButtons buttons) {
        QMouseEvent event(QEvent::MouseMove, to, window.mapToGlobal(to), Qt::NoButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
        settle();
    }
    void key(bool press, int key) {
        QTest::simulateEvent(window.windowHandle(), press, key, {}, QString(), false);
        settle();
    }
    // The paints requested are made; a frame end armed meanwhile runs out a whole number of
    // milliseconds after it.
    void settle() {
        QCoreApplication::sendPostedEvents();
        if (!frameEndTimer->isActive()) {
            frameEndRunsOut.reset();
        } else if (!frameEndRunsOut) {
            frameEndRunsOut = now + std::chrono::milliseconds(frameEndTimer->interval());
        }
    }
    // What a body's move asks to repaint: one rectangle from where it was to where it is, with
    // a pixel around for the antialiased edges.
    QRegion damage(const Body& from, const Body& to) const {
        if (from.Left == to.Left && from.Top == to.Top) {
            return {};
        }
        return QRegion(shownAt(from).united(shownAt(to)).adjusted(-1, -1, 1, 1)) & window.rect();
    }
    static QRect shownAt(const Body& b) { return toPixels(b).toAlignedRect(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) {
            return false;
        }
        if (watched == &window) {
            const Playfield& f = window.adapter().game().field;
            paints.push_back(
                {now, static_cast<QPaintEvent*>(event)->region(), f.ball, f.Paddle, ticks});
            ticks = 0;
        } else {
            ++secondsPainted;
        }
        return false;
    }
};

} // namespace

class CourtRepaintsTest : public QObject {
    Q_OBJECT

private slots:
    // What the rules move shows on the screen: the window repaints where it was and where it is.
    void repaintsWhatMoved_data() {
        QTest::addColumn<bool>("byTick");
        QTest::newRow("ball moved by a tick") << true;
        QTest::newRow("paddle moved by the pointer") << false;
    }
    void repaintsWhatMoved() {
        QFETCH(bool, byTick);
        ShownWindow w;
        QVERIFY(w.exposed);
        const Body& body = byTick ? w.field().ball : w.field().Paddle;
        const auto shownAt = [&] {
            return QRectF(body.Left / 15, body.Top / 15, body.Width / 15, body.Height / 15)
                .toAlignedRect();
        };
        const QRect before = shownAt();
        PaintWatch watch(&w.window);
        if (byTick) {
            w.click(QStringLiteral("lblStart"));
            QVERIFY(fire(w.timer(QStringLiteral("Timer1"))));
        } else {
            QTest::mousePress(&w.window, Qt::LeftButton, {}, QPoint(300, 50));
            QTest::mouseMove(&w.window, QPoint(300, 60));
            QTest::mouseRelease(&w.window, Qt::LeftButton, {}, QPoint(300, 60));
        }
        const QRect after = shownAt();
        QVERIFY(after != before);
        if (byTick) {
            w.click(QStringLiteral("lblStart"));
        }
        QTRY_VERIFY(watch.painted.contains(before) && watch.painted.contains(after));
    }

    // The ticks are painted at the frame ends of a steady clock that the first paint starts,
    // each within the timer's whole millisecond of its exact time, with the 3 or 4 ticks of a
    // refresh interval at 60 Hz. Each paint redraws the ball in one rectangle from where the last
    // paint drew it to where it is.
    void ticksArePaintedAtTheFrameClock() {
        using std::chrono::milliseconds;
        PacedRepaints r;
        QVERIFY(r.exposed);
        r.startAslant();
        const Body before = r.field().ball;
        const auto start = r.now;
        for (int i = 0; i < 200; ++i) {
            r.tick(start + i * milliseconds(5));
        }
        r.at(start + std::chrono::seconds(1) + r.interval);
        QVERIFY(r.paints.size() >= std::size_t(std::chrono::seconds(1) / r.interval));
        QCOMPARE(r.paints.front().at, start);
        const int fewest = int(r.interval / milliseconds(5));
        for (std::size_t i = 0; i < r.paints.size(); ++i) {
            const auto& p = r.paints[i];
            const auto late = p.at - (start + int(i) * r.interval);
            QVERIFY2(late >= late.zero() && late < milliseconds(1), qPrintable(QString::number(i)));
            QCOMPARE(p.region, r.damage(i == 0 ? before : r.paints[i - 1].ball, p.ball));
            if (i > 0 && i + 1 < r.paints.size()) {
                QVERIFY2(p.ticks == fewest || p.ticks == fewest + 1,
                         qPrintable(QString::number(i)));
            }
        }
    }

    // A tick that comes between the frame end's paint request and the paint joins that paint, and
    // the ball still moves in one rectangle, from where the last paint drew it.
    void aTickBeforeThePaintJoinsIt() {
        using std::chrono::milliseconds;
        PacedRepaints r;
        QVERIFY(r.exposed);
        r.startAslant();
        const auto start = r.now;
        for (int i = 0; i < 4; ++i) {
            r.tick(start + i * milliseconds(5));
        }
        QCOMPARE(r.paints.size(), 1U);
        QVERIFY(r.frameEndRunsOut);
        r.now = r.frameEndRunsOut.value_or(r.now);
        QVERIFY(r.gate.fire(r.frameEndTimer));
        r.now = start + milliseconds(20);
        QVERIFY(r.gate.fire(r.controls.Timer1));
        ++r.ticks;
        r.settle();
        QCOMPARE(r.paints.size(), 2U);
        QCOMPARE(r.paints[1].ticks, 4);
        QCOMPARE(r.paints[1].region, r.damage(r.paints[0].ball, r.paints[1].ball));
    }

    // A whole repaint that something else asks for shows the ticks gathered so far, and the next
    // paint counts from there; a grab shows them too but leaves the screen, and the next paint,
    // as they were.
    void anotherPaintShowsTheGatheredTicks_data() {
        QTest::addColumn<bool>("grab");
        QTest::newRow("whole repaint") << false;
        QTest::newRow("grab") << true;
    }
    void anotherPaintShowsTheGatheredTicks() {
        using std::chrono::milliseconds;
        QFETCH(bool, grab);
        PacedRepaints r;
        QVERIFY(r.exposed);
        r.startAslant();
        const auto start = r.now;
        r.tick(start);
        r.tick(start + milliseconds(5));
        const Body shown = r.paints.back().ball;
        const Body gathered = r.field().ball;
        if (grab) {
            r.window.grab();
        } else {
            r.window.update();
        }
        r.settle();
        r.paints.clear();
        r.tick(start + milliseconds(10));
        r.at(start + r.interval + milliseconds(1));
        QCOMPARE(r.paints.size(), 1U);
        QCOMPARE(r.paints[0].region, r.damage(grab ? shown : gathered, r.field().ball));
    }

    // The player's change is painted at once, with the tick that was waiting for the frame end,
    // each body in one rectangle from where the last paint drew it. The frame clock keeps its
    // rhythm: the next tick waits for the frame end due a refresh interval after the first
    // paint.
    void playersChangeIsPaintedAtOnce_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("pointer move") << "move";
        QTest::newRow("arrow key pressed") << "press";
        QTest::newRow("arrow key released") << "release";
        QTest::newRow("space stops play") << "space";
    }
    void playersChangeIsPaintedAtOnce() {
        using std::chrono::milliseconds;
        QFETCH(QString, change);
        PacedRepaints r;
        QVERIFY(r.exposed);
        r.now += std::chrono::seconds(1);
        const auto start = r.now;
        if (change == QStringLiteral("release")) {
            // Held from before: the tick that first applies it is the player's change.
            r.key(true, Qt::Key_Down);
            QTest::mouseClick(r.controls.lblStart, Qt::LeftButton);
            r.tick(start - milliseconds(5));
            r.paints.clear();
        } else {
            QTest::mouseClick(r.controls.lblStart, Qt::LeftButton);
        }
        r.tick(start);
        r.tick(start + milliseconds(5));
        QCOMPARE(r.paints.size(), 1U);
        QVERIFY(r.frameEndTimer->isActive());

        r.at(start + milliseconds(7));
        if (change == QStringLiteral("move")) {
            r.move(100);
        } else if (change == QStringLiteral("space")) {
            r.key(true, Qt::Key_Space);
        } else {
            // The key sets the step the next tick applies: that tick shows the player's change.
            r.key(change == QStringLiteral("press"), Qt::Key_Down);
            QCOMPARE(r.paints.size(), 1U);
            r.tick(start + milliseconds(10));
        }
        QCOMPARE(r.paints.size(), 2U);
        const auto& first = r.paints[0];
        const auto& p = r.paints[1];
        QCOMPARE(p.at, r.now);
        QCOMPARE(p.paddle.Top != first.paddle.Top, change != QStringLiteral("space"));
        QCOMPARE(p.region, r.damage(first.ball, p.ball) + r.damage(first.paddle, p.paddle));
        QVERIFY(!r.frameEndTimer->isActive());
        if (change == QStringLiteral("space")) {
            QVERIFY(!r.controls.Timer1->isActive());
            return;
        }
        r.tick(start + milliseconds(15));
        QCOMPARE(r.paints.size(), 2U);
        r.at(start + 2 * r.interval);
        QCOMPARE(r.paints.size(), 3U);
        const auto late = r.paints[2].at - (start + r.interval);
        QVERIFY(late >= late.zero() && late < milliseconds(1));
    }

    // A paddle dragged off the window changes nothing on the screen. While the pointer goes on
    // moving out there, four thousand times a second, the moves ask for no paint: the clock's new
    // count waits for the frame end, which runs out when it was due and shows it in one paint.
    // Back in the window, the paddle's next move is painted at once. No tick comes in that
    // interval: a tick pushes the paddle back between the walls, into sight.
    void movesOutOfSightAreNotPainted() {
        using std::chrono::microseconds;
        using std::chrono::milliseconds;
        PacedRepaints r;
        QVERIFY(r.exposed);
        const auto start = r.dragPaddleOffInPlay();
        // The paddle leaving the window is a change the player sees.
        QCOMPARE(r.paints.size(), 2U);
        QVERIFY(toPixels(r.field().Paddle).top() > r.window.height());

        r.at(start + milliseconds(2));
        r.secondsPainted = 0;
        QVERIFY(r.gate.fire(r.controls.tmrClock));
        r.settle();
        QCOMPARE(r.controls.lblSeconds->text(), QStringLiteral("01"));
        QVERIFY(r.frameEndRunsOut);
        const auto frameEnd = r.frameEndRunsOut.value_or(r.now);
        for (auto t = r.now + microseconds(250); t < frameEnd; t += microseconds(250)) {
            r.at(t);
            const int step = int((t - start) / microseconds(250));
            // Below the window, and left and right of it.
            r.drag(QPointF(-40 + (step * 37) % 700, 600 + (step * 13) % 200));
            const QString when =
                QStringLiteral("%1 microseconds into play").arg((t - start) / microseconds(1));
            QVERIFY2(toPixels(r.field().Paddle).top() > r.window.height(), qPrintable(when));
            QVERIFY2(r.paints.size() == 2 && r.secondsPainted == 0,
                     qPrintable(QStringLiteral("a move out of sight %1 was painted").arg(when)));
            QVERIFY2(r.frameEndRunsOut == frameEnd,
                     qPrintable(
                         QStringLiteral("a move out of sight %1 stopped the frame end").arg(when)));
        }
        r.at(frameEnd);
        QCOMPARE(r.secondsPainted, 1);
        QCOMPARE(r.paints.size(), 2U);

        const PacedRepaints::Paint last = r.dragPaddleBack();
        QCOMPARE(r.paints.size(), 3U);
        const auto& back = r.paints.back();
        QCOMPARE(back.at, r.now);
        QCOMPARE(back.paddle.Top, r.field().Paddle.Top);
        QVERIFY(!r.damage(last.paddle, back.paddle).isEmpty());
        // The score box below the court covers the paddle's way back: the window paints around it.
        const QRegion box(r.controls.fraTimeAndScore->geometry());
        QCOMPARE(back.region,
                 r.damage(last.ball, back.ball) + r.damage(last.paddle, back.paddle) - box);
        QTest::mouseRelease(&r.window, Qt::LeftButton, {}, QPoint(300, 200));
    }

    // In play, each tick pushes a paddle dragged off the window back into the court, and the next
    // move takes it off again, mostly before any paint has shown it there. While the pointer goes
    // on moving out there, a thousand times a second, the ticks are painted at the frame clock's
    // ends, one paint each, and a move is painted only where it takes away a paddle that the last
    // paint showed, a frame end that came between a tick and the move. Back in the window, the
    // paddle's next move is painted at once.
    void draggedOffPaddleInPlayIsPaintedAtTheFrameClock() {
        using std::chrono::milliseconds;
        PacedRepaints r;
        QVERIFY(r.exposed);
        const auto start = r.dragPaddleOffInPlay();
        QCOMPARE(r.paints.size(), 2U);
        const auto inSight = [&](const Body& paddle) {
            return toPixels(paddle).toAlignedRect().intersects(r.window.rect());
        };

        constexpr int kFrameEnds = 6;
        std::vector<bool> atAMove(r.paints.size(), false);
        for (int ms = 2; ms < kFrameEnds * r.interval / milliseconds(1); ++ms) {
            const auto t = start + milliseconds(ms);
            if (ms % 5 == 0) {
                r.tick(t);
                continue;
            }
            r.at(t);
            atAMove.resize(r.paints.size(), false);
            const std::size_t before = r.paints.size();
            const bool shown = inSight(r.paints.back().paddle);
            r.drag(QPointF(-40 + (ms * 37) % 700, 600 + (ms * 13) % 200));
            QVERIFY2(r.paints.size() == before + (shown ? 1 : 0),
                     qPrintable(QStringLiteral("%1 ms into play: %2 paints for a move that takes "
                                               "away a paddle %3")
                                    .arg(ms)
                                    .arg(r.paints.size() - before)
                                    .arg(QLatin1String(shown ? "shown" : "not shown"))));
            atAMove.resize(r.paints.size(), true);
        }
        r.at(start + kFrameEnds * r.interval + milliseconds(1));
        atAMove.resize(r.paints.size(), false);
        int frameEnds = 0;
        for (std::size_t i = 2; i < r.paints.size(); ++i) {
            if (atAMove[i]) {
                continue;
            }
            ++frameEnds;
            const auto late = r.paints[i].at - (start + frameEnds * r.interval);
            QVERIFY2(late >= late.zero() && late < milliseconds(1), qPrintable(QString::number(i)));
        }
        QCOMPARE(frameEnds, kFrameEnds);

        r.dragPaddleBack();
        QCOMPARE(r.paints.size(), atAMove.size() + 1);
        QCOMPARE(r.paints.back().at, r.now);
        QCOMPARE(r.paints.back().paddle.Top, r.field().Paddle.Top);
        QTest::mouseRelease(&r.window, Qt::LeftButton, {}, QPoint(300, 200));
    }

    // The clock's new count shows with the ticks at the frame end, not in a paint of its own.
    void secondsShowAtTheFrameEnd() {
        using std::chrono::milliseconds;
        PacedRepaints r;
        QVERIFY(r.exposed);
        const auto start = r.startWithTwoTicks();
        r.secondsPainted = 0;
        r.at(start + milliseconds(6));
        QVERIFY(r.gate.fire(r.controls.tmrClock));
        r.settle();
        QCOMPARE(r.controls.lblSeconds->text(), QStringLiteral("01"));
        QCOMPARE(r.secondsPainted, 0);
        r.at(start + r.interval + milliseconds(1));
        QCOMPARE(r.paints.size(), 2U);
        QCOMPARE(r.secondsPainted, 1);
    }

    // Paced by the compositor, the ticks wait for the frame it wants next, with no timer of the
    // window's: the first is painted at once, and each frame the compositor then asks for paints
    // the ticks gathered since the paint before, the ball in one rectangle, and the seconds'
    // change with them. Between frames nothing is painted.
    void ticksArePaintedAtTheCompositorsFrames() {
        using std::chrono::milliseconds;
        PacedRepaints r(true);
        QVERIFY(r.exposed);
        r.startAslant();
        const Body before = r.field().ball;
        const auto start = r.now;
        r.tick(start);
        QCOMPARE(r.paints.size(), 1U);
        QVERIFY(!r.compositor.requested());
        int secondsPainted = 0;
        // 25 ms frames, as a headless compositor repaints, 2 ms after a tick.
        for (int frame = 1; frame <= 40; ++frame) {
            const auto at = start + frame * milliseconds(25) + milliseconds(2);
            for (int i = 4; i >= 0; --i) {
                r.tick(at - milliseconds(2) - i * milliseconds(5));
                QVERIFY(!r.frameEndTimer->isActive());
                QVERIFY(r.compositor.requested());
            }
            if (frame == 20) {
                r.secondsPainted = 0;
                QVERIFY(r.gate.fire(r.controls.tmrClock));
                r.settle();
                QCOMPARE(r.secondsPainted, 0);
            }
            QCOMPARE(r.paints.size(), std::size_t(frame));
            QVERIFY(r.compositorFrame(at));
            QCOMPARE(r.paints.size(), std::size_t(frame + 1));
            const auto& p = r.paints.back();
            QCOMPARE(p.at, at);
            QCOMPARE(p.ticks, 5);
            QCOMPARE(p.region, r.damage(r.paints[r.paints.size() - 2].ball, p.ball));
            if (frame == 20) {
                secondsPainted = r.secondsPainted;
            }
        }
        QCOMPARE(secondsPainted, 1);
        QCOMPARE(r.paints.front().region, r.damage(before, r.paints.front().ball));
    }

    // Paced by the compositor, the player's change is still painted at once, between its frames,
    // with the ticks gathered so far; the compositor's next frame paints only what came after.
    void playersChangeIsPaintedBetweenTheCompositorsFrames() {
        using std::chrono::milliseconds;
        PacedRepaints r(true);
        QVERIFY(r.exposed);
        const auto start = r.startWithTwoTicks();
        QCOMPARE(r.paints.size(), 1U);
        r.at(start + milliseconds(7));
        r.move(100);
        QCOMPARE(r.paints.size(), 2U);
        QCOMPARE(r.paints[1].at, start + milliseconds(7));
        QCOMPARE(r.paints[1].ticks, 1);
        QCOMPARE(r.paints[1].region, r.damage(r.paints[0].ball, r.paints[1].ball) +
                                         r.damage(r.paints[0].paddle, r.paints[1].paddle));
        // Requested by the tick that the player's paint took in: the frame paints nothing.
        QVERIFY(r.compositorFrame(start + milliseconds(8)));
        QCOMPARE(r.paints.size(), 2U);
        r.tick(start + milliseconds(10));
        QVERIFY(r.compositorFrame(start + milliseconds(33)));
        QCOMPARE(r.paints.size(), 3U);
        QCOMPARE(r.paints[2].ticks, 1);
        QCOMPARE(r.paints[2].region, r.damage(r.paints[1].ball, r.paints[2].ball));
    }

    // When play stops, the compositor's frame after the last ticks is the last one requested,
    // and no timer runs. The stop's own paint took in the last tick, so that frame paints nothing.
    void aStopAsksTheCompositorForNoMoreFrames() {
        using std::chrono::milliseconds;
        PacedRepaints r(true);
        QVERIFY(r.exposed);
        const auto start = r.startPlay();
        for (int i = 0; i < 10; ++i) {
            r.tick(start + i * milliseconds(5));
            if (i % 5 == 4) {
                QVERIFY(r.compositorFrame(start + i * milliseconds(5) + milliseconds(1)));
            }
        }
        r.tick(start + milliseconds(50));
        QTest::mouseClick(r.controls.lblStart, Qt::LeftButton);
        r.settle();
        QVERIFY(!r.controls.Timer1->isActive());
        const std::size_t paints = r.paints.size();
        QVERIFY(r.compositorFrame(start + milliseconds(60)));
        QVERIFY(!r.compositorFrame(start + milliseconds(85)));
        QCOMPARE(r.paints.size(), paints);
        QVERIFY(!r.compositor.requested());
        QVERIFY(!r.frameEndTimer->isActive());
    }

    // As the program ends, the window awaits the compositor's answer to its last commit, and
    // paints nothing more. A compositor that holds its frames keeps it no longer than the cap.
    void theLastFrameIsAwaitedAndNothingMoreIsPainted_data() {
        QTest::addColumn<bool>("byCompositor");
        QTest::addColumn<bool>("answered");
        QTest::newRow("the compositor answers") << true << true;
        QTest::newRow("the compositor holds its frames") << true << false;
        QTest::newRow("steady clock, nothing to await") << false << true;
    }
    void theLastFrameIsAwaitedAndNothingMoreIsPainted() {
        using std::chrono::milliseconds;
        QFETCH(bool, byCompositor);
        QFETCH(bool, answered);
        PacedRepaints r(byCompositor);
        QVERIFY(r.exposed);
        const auto start = r.startWithTwoTicks();
        const std::size_t paints = r.paints.size();
        if (byCompositor) {
            QVERIFY(r.compositor.requested());
        }
        if (byCompositor && answered) {
            QTimer::singleShot(0, &r, [&r] { r.compositor.deliverFrame(); });
        }
        QCOMPARE(r.window.repaints().awaitLastFrame(), answered);
        QVERIFY(!byCompositor || r.compositor.requested() != answered);
        r.tick(start + milliseconds(10));
        r.move(100);
        r.compositorFrame(start + milliseconds(40));
        r.at(start + milliseconds(60));
        QCOMPARE(r.paints.size(), paints);
    }

    // A close that comes while the last frame is awaited, the close button pressed again say, has
    // nothing left to end: the window goes on awaiting the compositor's answer.
    void aCloseWhileTheLastFrameIsAwaitedEndsNothing() {
        PacedRepaints r(true);
        QVERIFY(r.exposed);
        r.startWithTwoTicks();
        QVERIFY(r.compositor.requested());
        QCOMPARE(runEventLoop([&r] { r.window.close(); }), 0);
        QTimer::singleShot(0, &r, [&r] { r.window.close(); });
        QTimer::singleShot(20, &r, [&r] { r.compositor.deliverFrame(); });
        QVERIFY(r.window.repaints().awaitLastFrame());
    }
};

QTEST_MAIN(CourtRepaintsTest)
#include "court_repaints_test.moc"
