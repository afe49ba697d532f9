// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "frm_zorvat.h"
#include "game_window.h"
#include "tick.h"
#include "twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <random>

// Long play through the real window: timers are fired by hand, the pointer, the labels and the
// arrow keys are driven through the platform, and the miss message is answered whenever it
// appears. What must hold is checked after every event.
namespace zorvat::window {
namespace {

// The game's timers expire only when the soak fires them: real expiries that come due while
// Qt processes events (a pointer move, the message's own loop) are held back, so that every
// tick is one the soak delivered and checked.
class ExpiryGate : public QObject {
public:
    void guard(QTimer* timer) { timer->installEventFilter(this); }

    // An expiry as the event loop would deliver it, through the window's own connection.
    bool fire(QTimer* timer) {
        if (!timer->isActive()) {
            return false;
        }
        QTimerEvent expiry(timer->timerId());
        const QScopedValueRollback open(open_, true);
        QCoreApplication::sendEvent(timer, &expiry);
        return true;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::Timer && !open_;
    }

private:
    bool open_ = false;
};

int openMessageBoxes() {
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox*>(w) != nullptr && w->isVisible()) {
            ++open;
        }
    }
    return open;
}

// Answers each miss message from inside its own event loop, after firing the game timer at it:
// those expiries must neither open a second message nor move anything. Every shown box gets a
// timer of its own, so that a second box, should one open, is answered too.
class MessageAnswerer : public QObject {
public:
    MessageAnswerer(FrmZorvat& window, ExpiryGate& gate) : window_(window), gate_(gate) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~MessageAnswerer() override { QCoreApplication::instance()->removeEventFilter(this); }
    MessageAnswerer(const MessageAnswerer&) = delete;
    MessageAnswerer& operator=(const MessageAnswerer&) = delete;

    int answered = 0;
    int mostOpenAtOnce = 0;
    int movedDuringMessage = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                QTimer::singleShot(0, box, [this, box] { answer(box); });
            }
        }
        return false;
    }

private:
    void answer(QMessageBox* box) {
        mostOpenAtOnce = std::max(mostOpenAtOnce, openMessageBoxes());
        // Only at the first level: a window that let a second message open would recurse.
        if (mostOpenAtOnce == 1) {
            auto* timer1 = window_.findChild<QTimer*>(QStringLiteral("Timer1"));
            const Body ball = window_.rules().playfield().ball;
            gate_.fire(timer1);
            gate_.fire(timer1);
            const Body after = window_.rules().playfield().ball;
            movedDuringMessage += after.Left != ball.Left || after.Top != ball.Top ? 1 : 0;
        }
        ++answered;
        box->button(QMessageBox::Ok)->click();
    }

    FrmZorvat& window_;
    ExpiryGate& gate_;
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
    explicit Soak(std::uint32_t seed) : rng_(seed), answerer_(window_, gate_) {
        window_.show();
        exposed_ = QTest::qWaitForWindowExposed(&window_);
        timer1_ = window_.findChild<QTimer*>(QStringLiteral("Timer1"));
        clock_ = window_.findChild<QTimer*>(QStringLiteral("tmrClock"));
        start_ = window_.findChild<QLabel*>(QStringLiteral("lblStart"));
        seconds_ = window_.findChild<QLabel*>(QStringLiteral("lblSeconds"));
        frame_ = window_.findChild<QWidget*>(QStringLiteral("fraTimeAndScore"));
        for (QTimer* t : {timer1_, clock_}) {
            if (t != nullptr) {
                gate_.guard(t);
            }
        }
    }

    bool ready() const {
        return exposed_ && timer1_ && clock_ && start_ && seconds_ && frame_ &&
               window_.windowHandle();
    }

    Playfield& field() { return window_.rules().playfield(); }
    GameState& state() { return window_.rules().gameState(); }
    std::int16_t count() { return window_.rules().procedureState().secondCount; }
    bool running() const { return timer1_->isActive(); }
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
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::mt19937 rng_;
    FrmZorvat window_;
    ExpiryGate gate_;
    MessageAnswerer answerer_;
    bool exposed_ = false;
    QTimer* timer1_ = nullptr;
    QTimer* clock_ = nullptr;
    QLabel* start_ = nullptr;
    QLabel* seconds_ = nullptr;
    QWidget* frame_ = nullptr;
    Counts counts_;
    QString failure_;
};

void Soak::tick() {
    const int answeredBefore = answerer_.answered;
    if (!gate_.fire(timer1_)) {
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
    if (gate_.fire(clock_)) {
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
    QTest::mouseClick(start_, Qt::LeftButton);
    ++counts_.clicks;
    if (wasRunning) {
        checkServed("a stop");
    }
    checkAfterEvent();
}

// Over the court the paddle's middle follows the pointer; over the frame nothing moves;
// outside the window (a drag that left it) whatever follows is left to the next tick.
void Soak::movePointer() {
    const QRect court(0, 0, window_.width(), frame_->geometry().top());
    const QRect frame = frame_->geometry();
    const float topBefore = field().Paddle.Top;
    QPoint at;
    const int where = below(10);
    if (where < 7) {
        at = QPoint(below(court.width()), below(court.height()));
    } else if (where < 9) {
        at = frame.topLeft() + QPoint(below(frame.width()), below(frame.height()));
    } else {
        at = QPoint(below(3 * window_.width()) - window_.width(), -1 - below(200));
    }
    QTest::mouseMove(window_.windowHandle(), at);
    ++counts_.pointerMoves;

    const float top = field().Paddle.Top;
    if (where < 7 && top != toSingle(toTwips(at.y()) - field().Paddle.Height / 2.0)) {
        fail(QStringLiteral(
                 "the pointer at %1, %2 over the court put the paddle at %3 (before %4, move %5)")
                 .arg(at.x())
                 .arg(at.y())
                 .arg(top)
                 .arg(topBefore)
                 .arg(counts_.pointerMoves));
    }
    if (where >= 7 && where < 9 && top != topBefore) {
        fail(QStringLiteral("the pointer over the frame at %1, %2 moved the paddle from %3 to %4")
                 .arg(at.x())
                 .arg(at.y())
                 .arg(topBefore)
                 .arg(top));
    }
    checkAfterEvent();
}

void Soak::pressArrow() {
    const Qt::Key key = below(2) == 0 ? Qt::Key_Up : Qt::Key_Down;
    if (below(2) == 0) {
        QTest::keyPress(&window_, key);
    } else {
        QTest::keyRelease(&window_, key);
    }
    ++counts_.keys;
    checkAfterEvent();
}

// Mostly ticks; now and then the pointer, an arrow key, a click on Start (or Stop), and a
// chance for the window to paint what has moved.
void Soak::randomEvent() {
    const int pick = below(1000);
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

QtMessageHandler testlibHandler = nullptr;

// The offscreen platform warns each time a message box is shown, and Qt Test each time the
// pointer leaves the window on purpose; neither says anything of the game.
void dropPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.contains(QLatin1String("does not support propagateSizeHints")) &&
        !text.contains(QLatin1String("occurs outside target window"))) {
        testlibHandler(type, context, text);
    }
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testlibHandler = qInstallMessageHandler(dropPlatformNoise); }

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
