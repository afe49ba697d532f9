// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "input_codes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zorvat::window {
namespace {

// Return and the keypad's Enter both give 13, so the event procedures cannot tell them apart. The
// Qt side is an int because values such as Qt::Key_Left do not fit in 16 bits.
constexpr std::array<std::pair<int, std::int16_t>, 20> kNamedKeys{{
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},         {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},    {Qt::Key_Control, 17},    {Qt::Key_Alt, 18},    {Qt::Key_Pause, 19},
    {Qt::Key_Escape, 27},   {Qt::Key_Space, 32},      {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},      {Qt::Key_Home, 36},       {Qt::Key_Left, 37},   {Qt::Key_Up, kKeyUp},
    {Qt::Key_Right, 39},    {Qt::Key_Down, kKeyDown}, {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46},
}};

// Qt's flag values differ from the codes wanted here (Qt::ShiftModifier is 0x02000000), so each
// flag is tested and replaced by its own small value, not cast.
template <class Flags, class Flag> std::int16_t bit(Flags flags, Flag flag, std::int16_t value) {
    return flags.testFlag(flag) ? value : std::int16_t{0};
}

} // namespace

std::int16_t virtualKeyCode(int qtKey) {
    // Letters and digits share their codes with ASCII, function keys follow from 112.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        return static_cast<std::int16_t>(qtKey);
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        // F1 gives 112, F5 116 and F24 135; this relies on Qt numbering the function keys
        // consecutively.
        return static_cast<std::int16_t>(112 + (qtKey - Qt::Key_F1));
    }
    const auto* const it =
        std::ranges::find(kNamedKeys, qtKey, &std::pair<int, std::int16_t>::first);
    return it == kNamedKeys.end() ? std::int16_t{0} : it->second;
}

MouseButtons buttonState(Qt::MouseButtons buttons) {
    // Buttons held together combine: left and middle give 1 | 4 = 5. Other buttons add nothing.
    return static_cast<MouseButtons>(bit(buttons, Qt::LeftButton, 1) |
                                     bit(buttons, Qt::RightButton, 2) |
                                     bit(buttons, Qt::MiddleButton, 4));
}

KeyModifiers shiftState(Qt::KeyboardModifiers modifiers) {
    // Meta has no bit here and is dropped, so Control, Alt and Meta together give 2 | 4 = 6.
    return static_cast<KeyModifiers>(bit(modifiers, Qt::ShiftModifier, 1) |
                                     bit(modifiers, Qt::ControlModifier, 2) |
                                     bit(modifiers, Qt::AltModifier, 4));
}

} // namespace zorvat::window
