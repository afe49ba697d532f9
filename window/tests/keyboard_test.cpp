// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

// The keyboard commands through the platform, as a player types them. The steps of play are
// held: each key runs the steps due before it, and a slow run must not make any due, so that the
// game moves only by the ticks a test fires.

#include "event_loop.h"
#include "every_key.h"
#include "frm_zorvat.h"
#include "message_boxes.h"
#include "shown_window.h"
#include "timer_expiry.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <array>
#include <chrono>
#include <functional>
#include <utility>

using namespace zorvat;
using namespace zorvat::window;
using namespace zorvat::window::testing;

namespace {

struct Stroke {
    int key;
    bool press;
    bool autoRepeat;
    Qt::KeyboardModifiers modifiers;
};
using Strokes = QList<Stroke>;

Strokes tap(int key, Qt::KeyboardModifiers modifiers = {}) {
    return {{key, true, false, modifiers}, {key, false, false, modifiers}};
}

// Held down: the platform repeats the press, with a release before each repeat.
Strokes held(int key, int repeats) {
    Strokes strokes{{key, true, false, {}}};
    for (int i = 0; i < repeats; ++i) {
        strokes += {{key, false, true, {}}, {key, true, true, {}}};
    }
    strokes.append({key, false, false, {}});
    return strokes;
}

// Each stroke goes to the window that has the keyboard at that moment. Offscreen, a window that
// is hidden keeps it; there the keyboard goes back to the game window, as on a desktop.
void type(const Strokes& strokes, QWindow* game) {
    for (const Stroke& s : strokes) {
        QWindow* focus = QGuiApplication::focusWindow();
        QTest::simulateEvent(focus && focus->isVisible() ? focus : game, s.press, s.key,
                             s.modifiers, s.key == Qt::Key_Space ? QStringLiteral(" ") : QString(),
                             s.autoRepeat);
    }
}

} // namespace

Q_DECLARE_METATYPE(Strokes)

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void spaceStartsAndStops_data() {
        QTest::addColumn<Strokes>("strokes");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("stops");
        QTest::newRow("space") << tap(Qt::Key_Space) << "Stop" << 0;
        QTest::newRow("space twice") << tap(Qt::Key_Space) + tap(Qt::Key_Space) << "Start" << 1;
        QTest::newRow("space three times")
            << tap(Qt::Key_Space) + tap(Qt::Key_Space) + tap(Qt::Key_Space) << "Stop" << 1;
        QTest::newRow("space four times")
            << tap(Qt::Key_Space) + tap(Qt::Key_Space) + tap(Qt::Key_Space) + tap(Qt::Key_Space)
            << "Start" << 2;
        QTest::newRow("space held") << held(Qt::Key_Space, 5) << "Stop" << 0;
        QTest::newRow("shift+space") << tap(Qt::Key_Space, Qt::ShiftModifier) << "Stop" << 0;
        QTest::newRow("ctrl+space") << tap(Qt::Key_Space, Qt::ControlModifier) << "Start" << 0;
        QTest::newRow("another key") << tap(Qt::Key_S) << "Start" << 0;
    }
    void spaceStartsAndStops() {
        QFETCH(Strokes, strokes);
        QFETCH(QString, caption);
        QFETCH(int, stops);
        ShownWindow w(StepTime::Held);
        QVERIFY(w.exposed);
        const std::int16_t xStep = w.state().xStep;
        type(strokes, w.window.windowHandle());
        const bool running = caption == QStringLiteral("Stop");
        QCOMPARE(w.label(QStringLiteral("lblStart"))->text(), caption);
        QCOMPARE(w.label(QStringLiteral("lblStart"))->font().bold(), running);
        QCOMPARE(w.timer(QStringLiteral("Timer1"))->isActive(), running);
        QCOMPARE(w.timer(QStringLiteral("tmrClock"))->isActive(), running);
        // Each stop served the ball and turned it round.
        QCOMPARE(w.state().xStep, stops % 2 ? complement16(xStep) : xStep);
        QVERIFY(!w.window.adapter().hasEnded());
    }

    // Every chord of Space and of Q with Shift, Ctrl, Alt and Meta, typed at the window: Space
    // starts play alone or with Shift, Q ends the game with Ctrl alone; every other chord is the
    // desktop's and leaves the game as it was.
    void chordsActAsTheKeysListSays_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<bool>("ends");
        const std::array<std::pair<Qt::KeyboardModifier, const char*>, 4> all{
            {{Qt::ShiftModifier, "shift+"},
             {Qt::ControlModifier, "ctrl+"},
             {Qt::AltModifier, "alt+"},
             {Qt::MetaModifier, "meta+"}}};
        for (unsigned chord = 0; chord < (1U << all.size()); ++chord) {
            Qt::KeyboardModifiers modifiers;
            QByteArray name;
            for (std::size_t i = 0; i < all.size(); ++i) {
                if (chord & (1U << i)) {
                    modifiers |= all[i].first;
                    name += all[i].second;
                }
            }
            const bool shiftAtMost = (modifiers & ~Qt::KeyboardModifiers(Qt::ShiftModifier)) == 0;
            QTest::newRow(name + "space")
                << int(Qt::Key_Space) << modifiers << shiftAtMost << false;
            QTest::newRow(name + "q")
                << int(Qt::Key_Q) << modifiers << false << (modifiers == Qt::ControlModifier);
        }
    }
    void chordsActAsTheKeysListSays() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, starts);
        QFETCH(bool, ends);
        ShownWindow w(StepTime::Held);
        QVERIFY(w.exposed);
        type(tap(key, modifiers), w.window.windowHandle());
        QCOMPARE(w.label(QStringLiteral("lblStart"))->text(),
                 starts ? QStringLiteral("Stop") : QStringLiteral("Start"));
        QCOMPARE(w.timer(QStringLiteral("Timer1"))->isActive(), starts);
        QCOMPARE(w.window.adapter().hasEnded(), ends);
    }

    // Space and Ctrl+Q are keys like any other to the rules: the arrow keys' step stays until a
    // key is let go.
    void commandKeysReachTheRules_data() {
        QTest::addColumn<Strokes>("strokes");
        QTest::addColumn<float>("paddleTop");
        QTest::newRow("down held, space pressed")
            << Strokes{{Qt::Key_Down, true, false, {}}, {Qt::Key_Space, true, false, {}}}
            << 3100.0f;
        QTest::newRow("down held, space tapped")
            << Strokes{{Qt::Key_Down, true, false, {}}} + tap(Qt::Key_Space) << 3000.0f;
        QTest::newRow("up held, space held") << Strokes{{Qt::Key_Up, true, false, {}},
                                                        {Qt::Key_Space, true, false, {}},
                                                        {Qt::Key_Space, false, true, {}},
                                                        {Qt::Key_Space, true, true, {}}}
                                             << 2900.0f;
    }
    void commandKeysReachTheRules() {
        QFETCH(Strokes, strokes);
        QFETCH(float, paddleTop);
        ShownWindow w(StepTime::Held);
        QVERIFY(w.exposed);
        type(strokes, w.window.windowHandle());
        QCOMPARE(w.label(QStringLiteral("lblStart"))->text(), QStringLiteral("Stop"));
        QVERIFY(fire(w.timer(QStringLiteral("Timer1"))));
        QCOMPARE(w.field().Paddle.Top, paddleTop);
    }

    // Every key typed at the window in play, held for a tick: Up moves the paddle up, Down down,
    // and no other key moves it, "&" and "(" among them, whose values in Qt are the arrow keys'
    // codes. Space stops play: that it moves nothing is checked with the commands above.
    void onlyTheArrowKeysMoveThePaddle_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("paddleTop");
        for (const TypedKey& k : everyKey()) {
            if (k.key != Qt::Key_Space) {
                const float top = k.key == Qt::Key_Up     ? 2900.0f
                                  : k.key == Qt::Key_Down ? 3100.0f
                                                          : 3000.0f;
                QTest::newRow(k.name.constData()) << k.key << k.text << top;
            }
        }
    }
    void onlyTheArrowKeysMoveThePaddle() {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(float, paddleTop);
        ShownWindow w(StepTime::Held);
        QVERIFY(w.exposed);
        w.click(QStringLiteral("lblStart"));
        QCOMPARE(w.field().Paddle.Top, 3000.0f);
        QWindow* game = w.window.windowHandle();
        QTest::simulateEvent(game, true, key, {}, text, false);
        QVERIFY(fire(w.timer(QStringLiteral("Timer1"))));
        QCOMPARE(w.field().Paddle.Top, paddleTop);
        QTest::simulateEvent(game, false, key, {}, text, false);
    }

    void quitKeyEndsTheProgram_data() {
        QTest::addColumn<bool>("running");
        QTest::newRow("stopped") << false;
        QTest::newRow("running") << true;
    }
    void quitKeyEndsTheProgram() {
        QFETCH(bool, running);
        ShownWindow w(StepTime::Held);
        QVERIFY(w.exposed);
        if (running) {
            w.click(QStringLiteral("lblStart"));
        }
        QCOMPARE(runEventLoop(
                     [&] { type(tap(Qt::Key_Q, Qt::ControlModifier), w.window.windowHandle()); }),
                 0);
        QVERIFY(w.window.adapter().hasEnded());
        QVERIFY(!w.timer(QStringLiteral("Timer1"))->isActive());
        QVERIFY(!w.timer(QStringLiteral("tmrClock"))->isActive());
    }

    // While the miss message is open, the keys go to it: Return or Space answers it. Play goes on
    // as it was, whatever of those keys reaches the game window once the message has gone.
    void missMessageKeys_data() {
        QTest::addColumn<Strokes>("whileOpen");
        QTest::addColumn<Strokes>("afterwards");
        QTest::addColumn<bool>("answers");
        QTest::newRow("space") << tap(Qt::Key_Space) << Strokes{} << true;
        QTest::newRow("return") << tap(Qt::Key_Return) << Strokes{} << true;
        QTest::newRow("enter") << tap(Qt::Key_Enter) << Strokes{} << true;
        QTest::newRow("space held") << held(Qt::Key_Space, 3) << Strokes{} << true;
        QTest::newRow("space held, return answers")
            << Strokes{{Qt::Key_Space, true, false, {}}} + tap(Qt::Key_Return)
            << Strokes{{Qt::Key_Space, false, true, {}}, {Qt::Key_Space, true, true, {}},
                       {Qt::Key_Space, false, true, {}}, {Qt::Key_Space, true, true, {}},
                       {Qt::Key_Space, false, true, {}}, {Qt::Key_Space, true, true, {}},
                       {Qt::Key_Space, false, false, {}}}
            << true;
        // Space was already down when the message came: its repeats and release answer nothing.
        QTest::newRow("space held from before") << Strokes{{Qt::Key_Space, false, true, {}},
                                                           {Qt::Key_Space, true, true, {}},
                                                           {Qt::Key_Space, false, false, {}}}
                                                << Strokes{} << false;
        QTest::newRow("another key") << tap(Qt::Key_S) << Strokes{} << false;
    }
    void missMessageKeys() {
        QFETCH(Strokes, whileOpen);
        QFETCH(Strokes, afterwards);
        QFETCH(bool, answers);
        ShownWindow w(StepTime::Held);
        QVERIFY(w.exposed);
        w.click(QStringLiteral("lblStart"));
        w.field().ball.Left = -488;
        w.state().xStep = -101;
        bool boxHadTheKeyboard = false;
        bool openAfterTyping = false;
        MessageBoxWatch boxes([&](QMessageBox& box) {
            boxHadTheKeyboard = QTest::qWaitFor(
                [&] { return QGuiApplication::focusWindow() == box.windowHandle(); });
            // The player takes a while to answer: the steps due meanwhile are not to run once the
            // message has gone, not even for a key that reaches the game then.
            w.heldTime += std::chrono::milliseconds(100);
            type(whileOpen, w.window.windowHandle());
            openAfterTyping = box.isVisible();
            if (openAfterTyping) {
                answer(box);
            }
        });
        QVERIFY(fire(w.timer(QStringLiteral("Timer1"))));
        type(afterwards, w.window.windowHandle());
        QCOMPARE(boxes.shown, 1);
        QVERIFY(boxHadTheKeyboard);
        QCOMPARE(openAfterTyping, !answers);
        QCOMPARE(openMessageBoxes(), 0);
        // The tick that waited served the ball; play runs on.
        QCOMPARE(w.field().ball.Left, w.field().Width / 2);
        QCOMPARE(w.label(QStringLiteral("lblStart"))->text(), QStringLiteral("Stop"));
        QVERIFY(w.timer(QStringLiteral("Timer1"))->isActive());
        QVERIFY(!w.window.adapter().hasEnded());
    }

    // Whatever way a key reaches the game window while the message is open, play stays as it is.
    void commandsWaitForTheMessage() {
        ShownWindow w(StepTime::Held);
        QVERIFY(w.exposed);
        w.click(QStringLiteral("lblStart"));
        w.field().ball.Left = -488;
        w.state().xStep = -101;
        MessageBoxWatch boxes([&](QMessageBox& box) {
            for (const QKeySequence& key :
                 {QKeySequence(Qt::Key_Space), QKeySequence(Qt::CTRL | Qt::Key_Q)}) {
                QKeyEvent press(QEvent::KeyPress, key[0].key(), key[0].keyboardModifiers());
                QCoreApplication::sendEvent(&w.window, &press);
            }
            answer(box);
        });
        QVERIFY(fire(w.timer(QStringLiteral("Timer1"))));
        QCOMPARE(boxes.shown, 1);
        QCOMPARE(w.label(QStringLiteral("lblStart"))->text(), QStringLiteral("Stop"));
        QVERIFY(!w.window.adapter().hasEnded());
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
