// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "input_codes.h"

#include <QTest>

using namespace zorvat::window;

class InputCodesTest : public QObject {
    Q_OBJECT

private slots:
    void keyCodes_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("code");
        QTest::newRow("up") << int{Qt::Key_Up} << 38;
        QTest::newRow("down") << int{Qt::Key_Down} << 40;
        QTest::newRow("left") << int{Qt::Key_Left} << 37;
        QTest::newRow("right") << int{Qt::Key_Right} << 39;
        QTest::newRow("letter") << int{Qt::Key_Q} << 81;
        QTest::newRow("digit") << int{Qt::Key_7} << 55;
        QTest::newRow("F1") << int{Qt::Key_F1} << 112;
        QTest::newRow("F12") << int{Qt::Key_F12} << 123;
        QTest::newRow("escape") << int{Qt::Key_Escape} << 27;
        QTest::newRow("space") << int{Qt::Key_Space} << 32;
        QTest::newRow("no code") << int{Qt::Key_VolumeUp} << 0;
    }
    void keyCodes() {
        QFETCH(int, key);
        QFETCH(int, code);
        QCOMPARE(int{virtualKeyCode(key)}, code);
    }

    void buttonsAndModifiers() {
        QCOMPARE(buttonState(Qt::NoButton), 0);
        QCOMPARE(buttonState(Qt::LeftButton), 1);
        QCOMPARE(buttonState(Qt::RightButton | Qt::MiddleButton), 6);
        QCOMPARE(shiftState(Qt::NoModifier), 0);
        QCOMPARE(shiftState(Qt::ShiftModifier | Qt::AltModifier), 5);
        QCOMPARE(shiftState(Qt::ControlModifier), 2);
    }
};

QTEST_MAIN(InputCodesTest)
#include "input_codes_test.moc"
