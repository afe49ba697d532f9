// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "every_key.h"
#include "input_codes.h"

#include <QTest>
#include <algorithm>
#include <array>
#include <utility>

using namespace zorvat;
using namespace zorvat::window;

namespace {

// The named keys that have a code; every other named key has none (0).
constexpr std::array<std::pair<Qt::Key, int>, 19> kNamedCodes{{
    {Qt::Key_Backspace, 8},   {Qt::Key_Tab, 9},      {Qt::Key_Return, 13},   {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},      {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},      {Qt::Key_Pause, 19},
    {Qt::Key_Escape, 27},     {Qt::Key_PageUp, 33},  {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
    {Qt::Key_Home, 36},       {Qt::Key_Left, 37},    {Qt::Key_Up, kKeyUp},   {Qt::Key_Right, 39},
    {Qt::Key_Down, kKeyDown}, {Qt::Key_Insert, 45},  {Qt::Key_Delete, 46},
}};

// A letter's code is its capital's, a digit's its own, as in ASCII; Space has 32. Any other
// character has none, whatever Qt's value for it: Qt gives "&" and "(" the arrow keys' codes.
int characterCode(const QString& text) {
    const QChar c = text.front();
    if (text.size() == 1 && c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u' ')) {
        return c.toUpper().unicode();
    }
    return 0;
}

int namedCode(int key) {
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return 112 + (key - Qt::Key_F1);
    }
    const auto* const it = std::ranges::find(kNamedCodes, key, &std::pair<Qt::Key, int>::first);
    return it == kNamedCodes.end() ? 0 : it->second;
}

} // namespace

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

    // Every key the window can be given, with the code the rules get for it: only Up and Down
    // give the arrows' codes.
    void everyKeysCode_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("code");
        for (const testing::TypedKey& k : testing::everyKey()) {
            QTest::newRow(k.name.constData())
                << k.key << (k.text.isEmpty() ? namedCode(k.key) : characterCode(k.text));
        }
    }
    void everyKeysCode() {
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
