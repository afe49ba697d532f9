// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "command_label.h"
#include "event_loop.h"
#include "frm_zorvat.h"
#include "shown_window.h"
#include "timer_expiry.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <vector>

using namespace zorvat;
using namespace zorvat::window;

namespace {

// What assistive technology was told: each event with the name its object had then.
struct Announcement {
    QAccessible::Event type;
    QObject* object;
    QString name;
};
std::vector<Announcement> announcements;

void hear(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    announcements.push_back(
        {event->type(), event->object(), iface ? iface->text(QAccessible::Name) : QString()});
}

std::vector<QString> namesAnnounced(const QObject* object) {
    std::vector<QString> names;
    for (const Announcement& a : announcements) {
        if (a.type == QAccessible::NameChanged && a.object == object) {
            names.push_back(a.name);
        }
    }
    return names;
}

// The window on the screen; what was announced while it was built does not count.
class ShownWindow : public testing::ShownWindow {
public:
    ShownWindow() { announcements.clear(); }
    CommandLabel* command(const QString& name) { return window.findChild<CommandLabel*>(name); }
};

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

void press(QObject* object) {
    QAccessibleActionInterface* action = accessible(object)->actionInterface();
    QVERIFY(action);
    action->doAction(QAccessibleActionInterface::pressAction());
}

// Everything a press or a click of "Start" can change.
struct PlayState {
    QString caption;
    bool bold;
    bool timer1;
    bool clock;
    GameState state;
    Body ball;
};

PlayState playState(ShownWindow& w) {
    QLabel* start = w.label(QStringLiteral("lblStart"));
    return {start->text(),
            start->font().bold(),
            w.timer(QStringLiteral("Timer1"))->isActive(),
            w.timer(QStringLiteral("tmrClock"))->isActive(),
            w.state(),
            w.field().ball};
}

} // namespace

Q_DECLARE_METATYPE(QAccessible::Role)

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    // Active before any window is built, as under a screen reader: Qt then makes each widget's
    // interface while the window is being built, and keeps it. Only the platform can switch
    // accessibility on; the offscreen one keeps it off until told.
    void initTestCase() {
        QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        QAccessible::installUpdateHandler(hear);
        platform->setActive(true);
        QVERIFY(QAccessible::isActive());
    }

    // What a screen reader says of each control at start-up: its name, its role, its
    // description and what can be done with it: the two commands can be pressed.
    void eachControlAsAScreenReaderHearsIt_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("actions");
        const QStringList press{QAccessibleActionInterface::pressAction()};
        QTest::newRow("start") << "lblStart" << "Start" << QAccessible::Button
                               << "Start or stop play" << press;
        QTest::newRow("finish") << "lblFinish" << "Finish" << QAccessible::Button << "End the game"
                                << press;
        QTest::newRow("seconds") << "lblSeconds" << "00" << QAccessible::StaticText
                                 << "Seconds played" << QStringList{};
        QTest::newRow("time") << "lblClock" << "Time:" << QAccessible::StaticText << "Time"
                              << QStringList{};
        QTest::newRow("frame") << "fraTimeAndScore" << "Time and Score" << QAccessible::Grouping
                               << "" << QStringList{};
        // The window takes the keys: it can be given the keyboard.
        QTest::newRow("window") << "frmZorvat" << "Zorvat - By: Marrowick" << QAccessible::Window
                                << "" << QStringList{QAccessibleActionInterface::setFocusAction()};
    }
    void eachControlAsAScreenReaderHearsIt() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, description);
        QFETCH(QStringList, actions);
        ShownWindow w;
        QWidget* widget = w.child(control);
        QVERIFY(widget);
        QAccessibleInterface* iface = accessible(widget);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->role(), role);
        QCOMPARE(iface->text(QAccessible::Description), description);
        QAccessibleActionInterface* action = iface->actionInterface();
        QCOMPARE(action ? action->actionNames() : QStringList{}, actions);
        QVERIFY(iface->state().invisible == 0);
        // A command is still a label to look at.
        QCOMPARE(qobject_cast<QLabel*>(widget) != nullptr, control.startsWith(u"lbl"));
    }

    void pressEmitsTheClick() {
        ShownWindow w;
        for (const char* name : {"lblStart", "lblFinish"}) {
            CommandLabel* command = w.command(QString::fromUtf8(name));
            QSignalSpy clicks(command, &CommandLabel::clicked);
            press(command);
            QCOMPARE(clicks.count(), 1);
        }
    }

    void pressDoesWhatAClickDoes_data() {
        QTest::addColumn<int>("times");
        QTest::newRow("start") << 1;
        QTest::newRow("stop") << 2;
        QTest::newRow("start again") << 3;
    }
    void pressDoesWhatAClickDoes() {
        QFETCH(int, times);
        ShownWindow clicked;
        ShownWindow pressed;
        for (int i = 0; i < times; ++i) {
            clicked.click(QStringLiteral("lblStart"));
            press(pressed.command(QStringLiteral("lblStart")));
        }
        const PlayState byClick = playState(clicked);
        const PlayState byPress = playState(pressed);
        QCOMPARE(byPress.caption, times % 2 ? QStringLiteral("Stop") : QStringLiteral("Start"));
        QCOMPARE(byPress.caption, byClick.caption);
        QCOMPARE(byPress.bold, byClick.bold);
        QCOMPARE(byPress.timer1, byClick.timer1);
        QCOMPARE(byPress.clock, byClick.clock);
        QCOMPARE(byPress.state.xStep, byClick.state.xStep);
        QCOMPARE(byPress.state.yStep, byClick.state.yStep);
        QCOMPARE(byPress.ball.Left, byClick.ball.Left);
        QCOMPARE(byPress.ball.Top, byClick.ball.Top);
    }

    void pressFinishEndsTheProgram() {
        ShownWindow w;
        QCOMPARE(testing::runEventLoop([&] { press(w.command(QStringLiteral("lblFinish"))); }), 0);
        QVERIFY(w.window.adapter().hasEnded());
    }

    // A modal message keeps clicks away from the window; the press action waits for it too.
    void noPressBehindAModalMessage() {
        ShownWindow w;
        CommandLabel* start = w.command(QStringLiteral("lblStart"));
        QSignalSpy clicks(start, &CommandLabel::clicked);
        {
            QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Zorvat"), QStringLiteral("Miss"),
                            QMessageBox::Ok, &w.window);
            box.setModal(true);
            box.show();
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            QCOMPARE(QApplication::activeModalWidget(), &box);
            press(start);
            QCOMPARE(clicks.count(), 0);
            QCOMPARE(start->text(), QStringLiteral("Start"));
        }
        press(start);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(start->text(), QStringLiteral("Stop"));
    }

    void newCaptionIsAnnounced() {
        ShownWindow w;
        CommandLabel* start = w.command(QStringLiteral("lblStart"));
        press(start);
        QCOMPARE(accessible(start)->text(QAccessible::Name), QStringLiteral("Stop"));
        QCOMPARE(namesAnnounced(start), std::vector<QString>{QStringLiteral("Stop")});
        testing::click(start);
        QCOMPARE(accessible(start)->text(QAccessible::Name), QStringLiteral("Start"));
        QCOMPARE(namesAnnounced(start),
                 (std::vector<QString>{QStringLiteral("Stop"), QStringLiteral("Start")}));
    }

    void secondsAreReadAsShown() {
        ShownWindow w;
        QLabel* seconds = w.label(QStringLiteral("lblSeconds"));
        QAccessibleInterface* iface = accessible(seconds);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("00"));
        // A click on it does nothing, and there is nothing to press.
        QVERIFY(iface->actionInterface());
        QCOMPARE(iface->actionInterface()->actionNames(), QStringList{});
        press(w.command(QStringLiteral("lblStart")));
        QVERIFY(testing::fire(w.timer(QStringLiteral("tmrClock"))));
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("01"));
        QCOMPARE(namesAnnounced(seconds), std::vector<QString>{QStringLiteral("01")});
    }

    void windowIsAFrame() {
        ShownWindow w;
        QAccessibleInterface* iface = accessible(&w.window);
        QCOMPARE(iface->role(), QAccessible::Window);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Zorvat - By: Marrowick"));
        // The commands are found by walking down from the window, as a screen reader does.
        QAccessibleInterface* start = accessible(w.command(QStringLiteral("lblStart")));
        QAccessibleInterface* up = start->parent();
        while (up && up->role() != QAccessible::Window) {
            up = up->parent();
        }
        QCOMPARE(up, iface);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
