// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "key_commands.h"

#include <QTest>

using namespace zorvat::window;

// Builds key events by hand and checks which KeyCommand the function under test picks for each
// one. Qt Test runs keyCommand_data first and then keyCommand once for each row. Columns are
// fetched by name, so names and types must match in both slots. The metatype declaration lets a
// KeyCommand be stored in a column.
Q_DECLARE_METATYPE(KeyCommand)

class KeyCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void keyCommand_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("autoRepeat");
        QTest::addColumn<KeyCommand>("command");
        // Modifiers are streamed as Qt::KeyboardModifiers, not as a bare enumerator, because Qt
        // Test checks each value's type against its column.
        const auto none = Qt::KeyboardModifiers();
        const int press = QEvent::KeyPress;
        QTest::newRow("space") << press << int(Qt::Key_Space) << none << false
                               << KeyCommand::StartStop;
        QTest::newRow("shift+space")
            << press << int(Qt::Key_Space) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false
            << KeyCommand::StartStop;
        // Only the first press counts: an automatic repeat gives None, so holding Space down does
        // not toggle play again and again.
        QTest::newRow("space repeated")
            << press << int(Qt::Key_Space) << none << true << KeyCommand::None;
        QTest::newRow("space released")
            << int(QEvent::KeyRelease) << int(Qt::Key_Space) << none << false << KeyCommand::None;
        QTest::newRow("ctrl+space")
            << press << int(Qt::Key_Space) << Qt::KeyboardModifiers(Qt::ControlModifier) << false
            << KeyCommand::None;
        QTest::newRow("alt+space")
            << press << int(Qt::Key_Space) << Qt::KeyboardModifiers(Qt::AltModifier) << false
            << KeyCommand::None;
        QTest::newRow("ctrl+q") << press << int(Qt::Key_Q)
                                << Qt::KeyboardModifiers(Qt::ControlModifier) << false
                                << KeyCommand::Finish;
        QTest::newRow("ctrl+q repeated")
            << press << int(Qt::Key_Q) << Qt::KeyboardModifiers(Qt::ControlModifier) << true
            << KeyCommand::None;
        QTest::newRow("q") << press << int(Qt::Key_Q) << none << false << KeyCommand::None;
        // Q needs Ctrl and no Shift beside it, whereas Space accepts Shift.
        QTest::newRow("ctrl+shift+q")
            << press << int(Qt::Key_Q)
            << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << false
            << KeyCommand::None;
        QTest::newRow("return") << press << int(Qt::Key_Return) << none << false
                                << KeyCommand::None;
        QTest::newRow("down") << press << int(Qt::Key_Down) << none << false << KeyCommand::None;
    }
    void keyCommand() {
        QFETCH(int, type);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, autoRepeat);
        QFETCH(KeyCommand, command);
        const QKeyEvent event(QEvent::Type(type), key, modifiers, QString(), autoRepeat);
        // The qualification is needed: unqualified, the name would find this slot, which takes no
        // arguments.
        QCOMPARE(zorvat::window::keyCommand(event), command);
    }
};

QTEST_MAIN(KeyCommandsTest)
#include "key_commands_test.moc"
