// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "clock.h"
#include "frm_zorvat.h"
#include "message_boxes.h"
#include "random_play.h"
#include "tick.h"
#include "timer_expiry.h"
#include "twips.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

// Long play through the real window: timers are fired by hand, the pointer, the labels and the
// arrow keys are driven through the platform, and the miss message is answered whenever it
// appears. What must hold is checked after every event.
namespace zorvat::window {
namespace {

using namespace testing;

// Answers each miss message from inside its own event loop, after firing the game timer at it:
// those expiries must neither open a second message nor move anything.
class MessageAnswerer {
public:
    MessageAnswerer(ShownWindow& shown, ExpiryGate& gate)
        : shown_(shown), gate_(gate), watch_([this](QMessageBox& box) { answerMiss(box); }) {}

    int answered = 0;
    int mostOpenAtOnce = 0;
    int movedDuringMessage = 0;

private:
    void answerMiss(QMessageBox& box) {
        mostOpenAtOnce = std::max(mostOpenAtOnce, openMessageBoxes());
        // Only at the first level: a window that let a second message open would recurse.
        if (mostOpenAtOnce == 1) {
            const Body ball = shown_.field().ball;
            gate_.fire(shown_.controls.Timer1);
            gate_.fire(shown_.controls.Timer1);
            const Body after = shown_.field().ball;
            movedDuringMessage += after.Left != ball.Left || after.Top != ball.Top ? 1 : 0;
        }
        ++answered;
        answer(box);
    }

    ShownWindow& shown_;
    ExpiryGate& gate_;
    MessageBoxWatch watch_;
};

struct Counts {
    long ticks = 0;
    long misses = 0;
    long clockSteps = 0;
    long pointerMoves = 0;
    long clicks = 0;
    long keys = 0;
};

class Soak {
public:
    explicit Soak(std::uint32_t seed) : play_(seed), answerer_(shown_, play_.gate()) {}

    bool ready() const { return play_.ready(); }

    Playfield& field() { return shown_.field(); }
    GameState& state() { return shown_.state(); }
    std::int16_t count() { return shown_.window.adapter().game().memory.secondCount; }
    bool running() const { return play_.running(); }
    const Counts& counts() const { return counts_; }
    const MessageAnswerer& answerer() const { return answerer_; }
    const QString& failure() const { return failure_; }
    QLabel* secondsLabel() const { return seconds_; }

    // One tick of running play, with the clock's expiry every 200 ticks as the intervals have it.
    void tick();
    void clockStep();
    void randomEvent();
    void clickStart();

private:
    void movePointer();
    void pressArrow();
    void checkAfterEvent();
    void checkServed(const char* after);
    void fail(const QString& what) {
        if (failure_.isEmpty()) {
            failure_ = what;
        }
    }

    RandomPlay play_;
    ShownWindow& shown_ = play_.shown();
    QTimer* const clock_ = shown_.controls.tmrClock;
    QLabel* const start_ = shown_.controls.lblStart;
    QLabel* const seconds_ = shown_.controls.lblSeconds;
    MessageAnswerer answerer_;
    Counts counts_;
    QString failure_;
};

void Soak::tick() {
    const int answeredBefore = answerer_.answered;
    if (!play_.tick()) {
        return;
    }
    ++counts_.ticks;
    const Playfield& f = field();
    if (f.Paddle.Top < f.topwall.Top + f.topwall.Height ||
        f.Paddle.Top + f.Paddle.Height > f.bottomwall.Top) {
        fail(QStringLiteral("after tick %1 the paddle is outside the walls at %2")
                 .arg(counts_.ticks)
                 .arg(f.Paddle.Top));
    }
    if (answerer_.answered != answeredBefore) {
        ++counts_.misses;
        checkServed("a miss");
    }
    if (counts_.ticks % 200 == 0) {
        clockStep();
    }
    checkAfterEvent();
}

void Soak::clockStep() {
    if (play_.clockStep()) {
        ++counts_.clockSteps;
    }
    checkAfterEvent();
}

// Where the rules serve from, with the window's own width and end wall.
void Soak::checkServed(const char* after) {
    Playfield expected = field();
    serve(expected);
    if (field().ball.Left != expected.ball.Left || field().ball.Top != expected.ball.Top ||
        state().yStep != 0) {
        fail(QStringLiteral("after %1 (tick %2) the ball is at %3, %4 with yStep %5")
                 .arg(QLatin1String(after))
                 .arg(counts_.ticks)
                 .arg(field().ball.Left)
                 .arg(field().ball.Top)
                 .arg(state().yStep));
    }
}

void Soak::checkAfterEvent() {
    if (openMessageBoxes() != 0) {
        fail(QStringLiteral("a message box is still open after an event"));
    }
    const QString shown = QString::fromStdString(formatWithPattern(count(), "00"));
    if (seconds_->text() != shown) {
        fail(QStringLiteral("the seconds label shows %1 for the count %2")
                 .arg(seconds_->text())
                 .arg(count()));
    }
    const bool stopCaption = start_->text() == QLatin1String("Stop");
    if (stopCaption != running() || stopCaption != clock_->isActive() ||
        stopCaption != start_->font().bold()) {
        fail(QStringLiteral("the caption %1 does not match the timers and the font")
                 .arg(start_->text()));
    }
}

void Soak::clickStart() {
    const bool wasRunning = running();
    play_.clickStart();
    ++counts_.clicks;
    if (wasRunning) {
        checkServed("a stop");
    }
    checkAfterEvent();
}

// Over the court the paddle's middle follows the pointer; over the score box nothing moves;
// outside the window (a drag that left it) whatever follows is left to the next tick.
void Soak::movePointer() {
    const float topBefore = field().Paddle.Top;
    const auto [over, at] = play_.movePointer();
    ++counts_.pointerMoves;

    const float top = field().Paddle.Top;
    if (over == RandomPlay::Over::Court &&
        top != toSingle(toTwips(at.y()) - field().Paddle.Height / 2.0)) {
        fail(QStringLiteral(
                 "the pointer at %1, %2 over the court put the paddle at %3 (before %4, move %5)")
                 .arg(at.x())
                 .arg(at.y())
                 .arg(top)
                 .arg(topBefore)
                 .arg(counts_.pointerMoves));
    }
    if (over == RandomPlay::Over::ScoreBox && top != topBefore) {
        fail(QStringLiteral(
                 "the pointer over the score box at %1, %2 moved the paddle from %3 to %4")
                 .arg(at.x())
                 .arg(at.y())
                 .arg(topBefore)
                 .arg(top));
    }
    checkAfterEvent();
}

void Soak::pressArrow() {
    play_.pressArrow();
    ++counts_.keys;
    checkAfterEvent();
}

// Mostly ticks; now and then the pointer, an arrow key, a click on Start (or Stop), and a
// chance for the window to paint what has moved.
void Soak::randomEvent() {
    const int pick = play_.below(1000);
    if (pick < 850) {
        tick();
    } else if (pick < 960) {
        movePointer();
    } else if (pick < 990) {
        pressArrow();
    } else if (pick < 993 || !running()) {
        clickStart();
    } else {
        QCoreApplication::processEvents();
    }
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { dropRandomPlayNoise(); }

    void longPlay() {
        Soak soak(20261218);
        QVERIFY(soak.ready());
        soak.clickStart();
        while (soak.counts().ticks < 100000 && soak.failure().isEmpty()) {
            soak.randomEvent();
        }
        QVERIFY2(soak.failure().isEmpty(), qPrintable(soak.failure()));
        const Counts& c = soak.counts();
        qInfo("soak: %ld ticks, %ld misses, %ld clock steps, %ld pointer moves, %ld clicks, "
              "%ld keys",
              c.ticks, c.misses, c.clockSteps, c.pointerMoves, c.clicks, c.keys);
        QCOMPARE(c.ticks, 100000L);
        QVERIFY(c.misses > 0);
        QCOMPARE(soak.answerer().mostOpenAtOnce, 1);
        QCOMPARE(soak.answerer().movedDuringMessage, 0);
        QCOMPARE(static_cast<long>(soak.answerer().answered), c.misses);
    }

    // Nine hours of play in a few seconds: the label stops at 32767 and play goes on.
    void clockPastItsRange() {
        Soak soak(7);
        QVERIFY(soak.ready());
        soak.clickStart();
        for (int i = 0; i < 32767 + 100 && soak.failure().isEmpty(); ++i) {
            soak.clockStep();
            soak.tick();
        }
        QVERIFY2(soak.failure().isEmpty(), qPrintable(soak.failure()));
        qInfo("soak: %ld ticks, %ld misses, %ld clock steps", soak.counts().ticks,
              soak.counts().misses, soak.counts().clockSteps);
        QCOMPARE(soak.answerer().mostOpenAtOnce, 1);
        QCOMPARE(soak.count(), std::int16_t{32767});
        QCOMPARE(soak.secondsLabel()->text(), QStringLiteral("32767"));
        QVERIFY(soak.running());

        const Body before = soak.field().ball;
        soak.tick();
        const Body after = soak.field().ball;
        QVERIFY(after.Left != before.Left || after.Top != before.Top);
        QCOMPARE(soak.secondsLabel()->text(), QStringLiteral("32767"));
    }
};

} // namespace zorvat::window

QTEST_MAIN(zorvat::window::SoakTest)
#include "soak_test.moc"
