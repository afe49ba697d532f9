// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "command_label.h"

#include <QMetaMethod>
#include <QMouseEvent>

namespace zorvat::window {

void CommandLabel::click() {
    emit clicked();
}

bool CommandLabel::isCommand() const {
    // The answer follows the connections made at run time, so a label becomes a command once
    // something is connected to clicked().
    return isSignalConnected(QMetaMethod::fromSignal(&CommandLabel::clicked));
}

void CommandLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
    }
    event->accept();
}

void CommandLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    // Qt sends the release to the label that took the press even when the pointer has left it, so
    // the position is checked.
    const bool completed = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (completed) {
        click();
    }
}

} // namespace zorvat::window
