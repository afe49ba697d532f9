// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "event_loop.h"
#include "frm_zorvat.h"
#include "message_boxes.h"
#include "shown_window.h"
#include "timer_expiry.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <utility>

using namespace zorvat;
using namespace zorvat::window;
using namespace zorvat::window::testing;

namespace {

struct KeyStroke {
    int key;
    bool press;
    bool autoRepeat;
};

// The first message box is left to the test (or to `onFirst`); any further one is answered, so
// that the test can count it.
std::function<void(QMessageBox&)> leavingTheFirst(std::function<void()> onFirst = {}) {
    return [onFirst = std::move(onFirst), seen = 0](QMessageBox& box) mutable {
        if (++seen > 1) {
            answer(box);
        } else if (onFirst) {
            onFirst();
        }
    };
}

// Puts icons on dialog buttons, as the desktop's style does on X.
class ButtonIconStyle : public QProxyStyle {
public:
    ButtonIconStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        return hint == SH_DialogButtonBox_ButtonsHaveIcons
                   ? 1
                   : QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// Notes which widget a mouse move was delivered to first.
class MoveWatch : public QObject {
public:
    MoveWatch() { qApp->installEventFilter(this); }
    ~MoveWatch() override { qApp->removeEventFilter(this); }
    QObject* receiver = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove && watched->isWidgetType() && !receiver) {
            receiver = watched;
        }
        return false;
    }
};

} // namespace

Q_DECLARE_METATYPE(QList<KeyStroke>)

class FrmZorvatTest : public QObject {
    Q_OBJECT

private slots:
    void controlsFollowTheLayout_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::newRow("score box") << "fraTimeAndScore"
                                   << "frmZorvat" << QRect(0, 456, 585, 65) << "Time and Score";
        QTest::newRow("finish") << "lblFinish"
                                << "fraTimeAndScore" << QRect(408, 16, 37, 15) << "Finish";
        QTest::newRow("start") << "lblStart"
                               << "fraTimeAndScore" << QRect(352, 16, 32, 15) << "Start";
        QTest::newRow("seconds") << "lblSeconds"
                                 << "fraTimeAndScore" << QRect(120, 16, 25, 17) << "00";
        QTest::newRow("time") << "lblClock"
                              << "fraTimeAndScore" << QRect(88, 16, 26, 13) << "Time:";
    }
    void controlsFollowTheLayout() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        FrmZorvat window;
        auto* control = window.findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget()->objectName(), parent);
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);
        if (auto* label = qobject_cast<QLabel*>(control)) {
            QCOMPARE(label->text(), caption);
            QVERIFY(!label->accessibleDescription().isEmpty());
            QVERIFY(!label->font().bold());
        } else {
            QCOMPARE(qobject_cast<QGroupBox*>(control)->title(), caption);
        }
    }

    void windowAndTimers() {
        FrmZorvat window;
        QCOMPARE(window.objectName(), QStringLiteral("frmZorvat"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Zorvat - By: Marrowick"));
        QCOMPARE(window.size(), QSize(592, 526));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(window.focusPolicy(), Qt::StrongFocus);
        for (const auto& [name, interval] : {std::pair{"Timer1", 5}, std::pair{"tmrClock", 1000}}) {
            auto* timer = window.findChild<QTimer*>(QString::fromUtf8(name));
            QVERIFY2(timer, name);
            QCOMPARE(timer->interval(), interval);
            QCOMPARE(timer->timerType(), Qt::PreciseTimer);
            QVERIFY(!timer->isActive());
        }
    }

    // Form_Load runs while the window is being built, before it is ever shown.
    void loadsBeforeShowing() {
        FrmZorvat window;
        QVERIFY(!window.isVisible());
        QCOMPARE(window.adapter().game().steps.xStep, 100);
        QCOMPARE(window.adapter().game().steps.yStep, 0);
        QCOMPARE(window.adapter().game().field.ball.Left, 4200.0f);
        QCOMPARE(window.adapter().game().field.ball.Top, 3720.0f);
    }

    // The offscreen platform reports borders of its own; a frameless window reports none.
    void outerWidth_data() {
        QTest::addColumn<bool>("frameless");
        QTest::addColumn<bool>("bordered");
        QTest::newRow("bordered") << false << true;
        QTest::newRow("frameless") << true << false;
    }
    void outerWidth() {
        QFETCH(bool, frameless);
        QFETCH(bool, bordered);
        FrmZorvat window;
        QCOMPARE(window.adapter().game().field.Width, 8970.0f);
        if (frameless) {
            window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int borders = window.frameGeometry().width() - window.width();
        QCOMPARE(borders > 0, bordered);
        QCOMPARE(window.adapter().game().field.Width, bordered ? 8880.0f + 15 * borders : 8970.0f);
    }

    // Through the platform: the offscreen cursor moves and the window system reports it.
    void pointerMovement_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("reachesCourt");
        QTest::newRow("court") << QPoint(300, 100) << true;
        QTest::newRow("ball") << QPoint(296, 264) << true;
        QTest::newRow("top wall") << QPoint(300, 4) << true;
        QTest::newRow("end wall") << QPoint(588, 200) << true;
        QTest::newRow("paddle") << QPoint(20, 220) << true;
        QTest::newRow("right of the score box") << QPoint(589, 480) << true;
        QTest::newRow("score box") << QPoint(200, 500) << false;
        QTest::newRow("score box caption") << QPoint(20, 460) << false;
        QTest::newRow("start") << QPoint(360, 478) << false;
        QTest::newRow("finish") << QPoint(420, 478) << false;
        QTest::newRow("seconds") << QPoint(125, 480) << false;
        QTest::newRow("time") << QPoint(95, 478) << false;
    }
    void pointerMovement() {
        QFETCH(QPoint, at);
        QFETCH(bool, reachesCourt);
        ShownWindow w;
        QVERIFY(w.exposed);
        QCursor::setPos(w.window.mapToGlobal(QPoint(-100, -100)));
        MoveWatch watch;
        QTest::mouseMove(&w.window, at);
        QWidget* under = w.window.childAt(at) ? w.window.childAt(at) : &w.window;
        QTRY_COMPARE(watch.receiver, static_cast<QObject*>(under));
        const float expected = reachesCourt ? static_cast<float>(at.y() * 15) - 427.5f : 3000;
        QCOMPARE(w.field().Paddle.Top, expected);
    }

    void pointerMovementWithButton_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<float>("paddleTop");
        QTest::newRow("court, left") << "frmZorvat" << Qt::LeftButton << Qt::KeyboardModifiers()
                                     << QPoint(300, 150) << 1822.5f;
        QTest::newRow("court, right with shift and control")
            << "frmZorvat" << Qt::RightButton
            << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier) << QPoint(300, 200)
            << 2572.5f;
        QTest::newRow("score box") << "fraTimeAndScore" << Qt::LeftButton << Qt::KeyboardModifiers()
                                   << QPoint(200, 30) << 3000.0f;
        QTest::newRow("start, dragged off")
            << "lblStart" << Qt::LeftButton << Qt::KeyboardModifiers() << QPoint(-20, 5) << 3000.0f;
        QTest::newRow("finish, dragged off")
            << "lblFinish" << Qt::MiddleButton << Qt::KeyboardModifiers() << QPoint(-20, 5)
            << 3000.0f;
        QTest::newRow("seconds") << "lblSeconds" << Qt::LeftButton << Qt::KeyboardModifiers()
                                 << QPoint(5, 5) << 3000.0f;
    }
    void pointerMovementWithButton() {
        QFETCH(QString, target);
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QPoint, to);
        QFETCH(float, paddleTop);
        ShownWindow w;
        QWidget* widget = w.child(target);
        QVERIFY(widget);
        QTest::mousePress(widget, button, modifiers, QPoint(2, 2));
        QTest::mouseMove(widget, to);
        QTest::mouseRelease(widget, button, modifiers, to);
        QCOMPARE(w.field().Paddle.Top, paddleTop);
        QVERIFY(!w.window.adapter().hasEnded());
    }

    void startAndStop_data() {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("running");
        QTest::newRow("start") << 1 << "Stop" << true;
        QTest::newRow("stop") << 2 << "Start" << false;
        QTest::newRow("start again") << 3 << "Stop" << true;
        QTest::newRow("stop again") << 4 << "Start" << false;
    }
    void startAndStop() {
        QFETCH(int, clicks);
        QFETCH(QString, caption);
        QFETCH(bool, running);
        ShownWindow w;
        std::int16_t xStep = w.state().xStep;
        for (int i = 0; i < clicks; ++i) {
            xStep = w.state().xStep;
            w.click(QStringLiteral("lblStart"));
        }
        QLabel* start = w.label(QStringLiteral("lblStart"));
        QCOMPARE(start->text(), caption);
        QCOMPARE(start->font().bold(), running);
        QCOMPARE(w.timer(QStringLiteral("Timer1"))->isActive(), running);
        QCOMPARE(w.timer(QStringLiteral("tmrClock"))->isActive(), running);
        if (!running) {
            // Stopping serves the ball from the middle and turns it round.
            QCOMPARE(w.field().ball.Left, w.field().Width / 2);
            QCOMPARE(w.field().ball.Top, 3247.5f);
            QCOMPARE(w.state().yStep, 0);
            QCOMPARE(w.state().xStep, complement16(xStep));
        }
    }

    void clicksElsewhereDoNothing_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("release");
        QTest::newRow("score box") << "fraTimeAndScore" << Qt::LeftButton << QPoint(200, 30);
        QTest::newRow("time") << "lblClock" << Qt::LeftButton << QPoint(5, 5);
        QTest::newRow("seconds") << "lblSeconds" << Qt::LeftButton << QPoint(5, 5);
        QTest::newRow("court") << "frmZorvat" << Qt::LeftButton << QPoint(300, 300);
        QTest::newRow("start, released outside") << "lblStart" << Qt::LeftButton << QPoint(-5, 5);
        QTest::newRow("finish, released outside") << "lblFinish" << Qt::LeftButton << QPoint(40, 5);
        QTest::newRow("start, right button") << "lblStart" << Qt::RightButton << QPoint(5, 5);
        QTest::newRow("finish, right button") << "lblFinish" << Qt::RightButton << QPoint(5, 5);
    }
    void clicksElsewhereDoNothing() {
        QFETCH(QString, target);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, release);
        ShownWindow w;
        QWidget* widget = w.child(target);
        QVERIFY(widget);
        QTest::mousePress(widget, button, {}, QPoint(5, 5));
        QTest::mouseRelease(widget, button, {}, release);
        QCOMPARE(w.label(QStringLiteral("lblStart"))->text(), QStringLiteral("Start"));
        QVERIFY(!w.timer(QStringLiteral("Timer1"))->isActive());
        QVERIFY(!w.window.adapter().hasEnded());
    }

    void clock_data() {
        QTest::addColumn<int>("expiries");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first") << 1 << "01";
        QTest::newRow("nine") << 9 << "09";
        QTest::newRow("ten") << 10 << "10";
        QTest::newRow("ninety-nine") << 99 << "99";
        QTest::newRow("hundred") << 100 << "100";
    }
    void clock() {
        QFETCH(int, expiries);
        QFETCH(QString, shown);
        ShownWindow w;
        QLabel* seconds = w.label(QStringLiteral("lblSeconds"));
        QCOMPARE(seconds->text(), QStringLiteral("00"));
        w.click(QStringLiteral("lblStart"));
        for (int i = 0; i < expiries; ++i) {
            QVERIFY(fire(w.timer(QStringLiteral("tmrClock"))));
        }
        QCOMPARE(seconds->text(), shown);
        w.click(QStringLiteral("lblStart"));
        QVERIFY(!fire(w.timer(QStringLiteral("tmrClock"))));
        QCOMPARE(seconds->text(), shown);
    }

    // On the real timers: a miss shows one message. While it is open an expiry of Timer1 does
    // not reach the tick, and the clock goes on; after it the ball is served and play goes on.
    void missShowsOneMessage() {
        ShownWindow w;
        QVERIFY(w.exposed);
        w.field().ball.Left = -488;
        w.state().xStep = -101;
        MessageBoxWatch boxes(leavingTheFirst());
        QTimer* timer1 = w.timer(QStringLiteral("Timer1"));

        struct Expiry {
            float left, top;
        };
        QList<Expiry> expiries;
        connect(timer1, &QTimer::timeout, this, [&] {
            if (!QApplication::activeModalWidget()) {
                expiries.append({w.field().ball.Left, w.field().ball.Top});
            }
        });
        // Once the clock has counted a second behind the message, Timer1 expires three times
        // more before the player presses OK.
        QString secondsWhileOpen;
        float leftWhileOpen = 0;
        connect(w.timer(QStringLiteral("tmrClock")), &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !secondsWhileOpen.isEmpty()) {
                return;
            }
            secondsWhileOpen = w.label(QStringLiteral("lblSeconds"))->text();
            for (int i = 0; i < 3; ++i) {
                fire(timer1);
            }
            leftWhileOpen = w.field().ball.Left;
            answer(*box);
        });

        w.click(QStringLiteral("lblStart"));
        QTRY_VERIFY_WITH_TIMEOUT(expiries.size() >= 3, 10000);
        w.click(QStringLiteral("lblStart"));

        QCOMPARE(boxes.shown, 1);
        QCOMPARE(boxes.text, QStringLiteral("You missed the ball!"));
        QCOMPARE(boxes.title, QStringLiteral("Zorvat"));
        QCOMPARE(boxes.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(boxes.icon, QMessageBox::NoIcon);
        QCOMPARE(secondsWhileOpen, QStringLiteral("01"));
        QCOMPARE(leftWhileOpen, -589.0f);
        // The first entry is the expiry whose tick waited for the message.
        const float serve = w.field().Width / 2;
        QCOMPARE(expiries[0].left, serve);
        QCOMPARE(expiries[0].top, 3247.5f);
        QCOMPARE(expiries[1].left, serve + 100);
        QCOMPARE(expiries[2].left, serve + 200);
    }

    // Every miss message shows the same OK icon. A copy of its own for each box would leave the
    // drawn pixmap of every copy in the application's pixmap cache.
    void missMessagesShareOneOkIcon() {
        const QString previousStyle = QApplication::style()->name();
        QApplication::setStyle(new ButtonIconStyle);
        ShownWindow w;
        QList<QIcon> icons;
        MessageBoxWatch boxes([&](QMessageBox& box) {
            icons.append(box.button(QMessageBox::Ok)->icon());
            answer(box);
        });
        w.click(QStringLiteral("lblStart"));
        for (int miss = 0; miss < 3; ++miss) {
            w.field().ball.Left = -488;
            w.state().xStep = -101;
            QVERIFY(fire(w.timer(QStringLiteral("Timer1"))));
        }
        QApplication::setStyle(previousStyle);
        QCOMPARE(boxes.shown, 3);
        QCOMPARE(icons.size(), 3);
        QVERIFY(!icons[0].isNull());
        QCOMPARE(icons[1].cacheKey(), icons[0].cacheKey());
        QCOMPARE(icons[2].cacheKey(), icons[0].cacheKey());
    }

    // A rule that overflows stops; the program goes on and routes the next event.
    void overflowStopsOnlyTheProcedure_data() {
        QTest::addColumn<QString>("timer");
        QTest::newRow("clock passing 32767") << "tmrClock";
        QTest::newRow("tick bending yStep past 32767") << "Timer1";
    }
    void overflowStopsOnlyTheProcedure() {
        QFETCH(QString, timer);
        ShownWindow w;
        w.window.adapter().game().memory.secondCount = 32767;
        w.field().ball = {300, -28880, 500, 500};
        w.state() = {0, 32600};
        w.click(QStringLiteral("lblStart"));
        QVERIFY(fire(w.timer(timer)));
        if (timer == QStringLiteral("tmrClock")) {
            QCOMPARE(w.window.adapter().game().memory.secondCount, 32767);
            QCOMPARE(w.label(QStringLiteral("lblSeconds"))->text(), QStringLiteral("00"));
        } else {
            // Moved and turned round before the overflow; yStep is not written.
            QCOMPARE(w.field().ball.Top, 3720.0f);
            QCOMPARE(w.state().xStep, -1);
            QCOMPARE(w.state().yStep, 32600);
        }
        QVERIFY(w.timer(QStringLiteral("Timer1"))->isActive());
        w.click(QStringLiteral("lblStart"));
        QCOMPARE(w.label(QStringLiteral("lblStart"))->text(), QStringLiteral("Start"));
    }

    void keysMoveThePaddle_data() {
        QTest::addColumn<QList<KeyStroke>>("strokes");
        QTest::addColumn<float>("paddleTop");
        QTest::newRow("down") << QList<KeyStroke>{{Qt::Key_Down, true, false}} << 3100.0f;
        QTest::newRow("up") << QList<KeyStroke>{{Qt::Key_Up, true, false}} << 2900.0f;
        // A tick may come between the release and the press Qt sends for each repeat.
        QTest::newRow("down held") << QList<KeyStroke>{{Qt::Key_Down, true, false},
                                                       {Qt::Key_Down, false, true},
                                                       {Qt::Key_Down, true, true},
                                                       {Qt::Key_Down, false, true}}
                                   << 3100.0f;
        QTest::newRow("down let go")
            << QList<KeyStroke>{{Qt::Key_Down, true, false}, {Qt::Key_Down, false, false}}
            << 3000.0f;
        QTest::newRow("another key") << QList<KeyStroke>{{Qt::Key_Left, true, false}} << 3000.0f;
        QTest::newRow("up, another key let go") << QList<KeyStroke>{{Qt::Key_Up, true, false},
                                                                    {Qt::Key_A, true, false},
                                                                    {Qt::Key_A, false, false}}
                                                << 3000.0f;
    }
    void keysMoveThePaddle() {
        QFETCH(QList<KeyStroke>, strokes);
        QFETCH(float, paddleTop);
        ShownWindow w;
        QVERIFY(w.exposed);
        for (const KeyStroke& k : strokes) {
            QTest::simulateEvent(w.window.windowHandle(), k.press, k.key, {}, QString(),
                                 k.autoRepeat);
        }
        w.click(QStringLiteral("lblStart"));
        QVERIFY(fire(w.timer(QStringLiteral("Timer1"))));
        QCOMPARE(w.field().Paddle.Top, paddleTop);
    }

    void finishEndsTheEventLoop_data() { playStates(); }
    void finishEndsTheEventLoop() {
        QFETCH(bool, running);
        ShownWindow w;
        if (running) {
            w.click(QStringLiteral("lblStart"));
        }
        const QString caption = w.label(QStringLiteral("lblStart"))->text();
        QCOMPARE(runEventLoop([&] { w.click(QStringLiteral("lblFinish")); }), 0);
        expectEnded(w);
        // Nothing is routed any more.
        w.click(QStringLiteral("lblStart"));
        QCOMPARE(w.label(QStringLiteral("lblStart"))->text(), caption);
        QTest::mousePress(&w.window, Qt::LeftButton, {}, QPoint(300, 50));
        QTest::mouseMove(&w.window, QPoint(300, 60));
        QTest::mouseRelease(&w.window, Qt::LeftButton, {}, QPoint(300, 60));
        QCOMPARE(w.field().Paddle.Top, 3000.0f);
    }

    void closeEndsTheEventLoop_data() { playStates(); }
    void closeEndsTheEventLoop() {
        QFETCH(bool, running);
        ShownWindow w;
        if (running) {
            w.click(QStringLiteral("lblStart"));
        }
        MessageBoxWatch boxes(leavingTheFirst());
        QCOMPARE(runEventLoop([&] { w.window.close(); }), 0);
        expectEnded(w);
        QCOMPARE(boxes.shown, 0);
    }

    // The tick waiting for the player goes no further when the program ends meanwhile.
    void closeDuringTheMissMessage() {
        ShownWindow w;
        QVERIFY(w.exposed);
        w.field().ball.Left = -488;
        w.state().xStep = -101;
        MessageBoxWatch boxes(leavingTheFirst([&] { w.window.close(); }));
        QCOMPARE(runEventLoop([&] { w.click(QStringLiteral("lblStart")); }), 0);
        expectEnded(w);
        QCOMPARE(boxes.shown, 1);
        QCOMPARE(w.field().ball.Left, -589.0f);
        QCOMPARE(w.state().xStep, -101);
    }

private:
    void playStates() {
        QTest::addColumn<bool>("running");
        QTest::newRow("stopped") << false;
        QTest::newRow("running") << true;
    }

    void expectEnded(ShownWindow& w) {
        QVERIFY(w.window.adapter().hasEnded());
        QVERIFY(!w.timer(QStringLiteral("Timer1"))->isActive());
        QVERIFY(!w.timer(QStringLiteral("tmrClock"))->isActive());
    }
};

QTEST_MAIN(FrmZorvatTest)
#include "frm_zorvat_test.moc"
