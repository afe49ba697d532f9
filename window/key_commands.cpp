// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "key_commands.h"

#include <QKeySequence>

namespace zorvat::window {
namespace {

bool isQuit(const QKeyEvent& press) {
    if (!QKeySequence::keyBindings(QKeySequence::Quit).isEmpty()) {
        return press.matches(QKeySequence::Quit);
    }
    // Where the platform names no Quit sequence (a Windows key scheme, the offscreen platform).
    return QKeySequence(press.keyCombination()) == QKeySequence(Qt::CTRL | Qt::Key_Q);
}

} // namespace

KeyCommand keyCommand(const QKeyEvent& press) {
    if (press.type() != QEvent::KeyPress || press.isAutoRepeat()) {
        return KeyCommand::None;
    }
    // Space with Shift is still Space; with Control, Alt or Meta it belongs to the desktop.
    const Qt::KeyboardModifiers chords = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (press.key() == Qt::Key_Space && !(press.modifiers() & chords)) {
        return KeyCommand::StartStop;
    }
    return isQuit(press) ? KeyCommand::Finish : KeyCommand::None;
}

} // namespace zorvat::window
