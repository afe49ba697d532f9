// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "window_adapter.h"

#include "layout.h"
#include "modal_marking.h"
#include "qt_text.h"
#include "title_bar_fit.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QScopedValueRollback>

namespace zorvat::window {

WindowAdapter::WindowAdapter(WindowControls controls, const Playfield& court)
    : GameWindow(court), controls_(controls) {}

std::string WindowAdapter::startCaption() const {
    return controls_.lblStart->text().toStdString();
}

void WindowAdapter::setStartCaption(std::string_view caption) {
    controls_.lblStart->setText(toQString(caption));
}

void WindowAdapter::setStartBold(bool bold) {
    QFont font = controls_.lblStart->font();
    font.setBold(bold);
    controls_.lblStart->setFont(font);
}

void WindowAdapter::setSecondsCaption(std::string_view caption) {
    controls_.lblSeconds->setText(toQString(caption));
}

// Switching on a timer that is already on leaves its rhythm alone.
void WindowAdapter::setTimerEnabled(GameTimer timer, bool enabled) {
    QTimer* t = timer == GameTimer::Timer1 ? controls_.Timer1 : controls_.tmrClock;
    if (enabled == t->isActive()) {
        return;
    }
    if (enabled) {
        t->start();
    } else {
        t->stop();
    }
    if (timer == GameTimer::Timer1 && timer1Switched_) {
        timer1Switched_(enabled);
    }
}

void WindowAdapter::showMessage(std::string_view text) {
    // Whatever the procedure has moved so far shows behind the message.
    controls_.form->update();
    // A new box each time: Qt 6.4 leaves one more connection behind at every showing of the same
    // box.
    QMessageBox box(QMessageBox::NoIcon, toQString(kForm.applicationTitle), toQString(text),
                    QMessageBox::Ok, controls_.form);
    shareOkIcon(box);
    fitTitleBar(box, qtTitleBar(*controls_.form));
    markModalWhenShown(box);
    {
        const QScopedValueRollback showing(showingMessage_, true);
        ++messagesShown_;
        box.exec();
    }
    if (ended_) {
        throw Terminated{};
    }
}

// Where the style gives dialog buttons icons, every new box loads its own copy of the OK icon,
// and the application's pixmap cache keeps the drawn pixmap of each copy under a key no later box
// asks for. So all boxes show the first one's.
void WindowAdapter::shareOkIcon(QMessageBox& box) {
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    if (okIcon_.isNull()) {
        okIcon_ = ok->icon();
    } else {
        ok->setIcon(okIcon_);
    }
}

// Ends at once: the procedure that asked goes no further.
void WindowAdapter::terminate() {
    endProgram();
    throw Terminated{};
}

void WindowAdapter::endProgram() {
    ended_ = true;
    setTimerEnabled(GameTimer::Timer1, false);
    setTimerEnabled(GameTimer::tmrClock, false);
    QCoreApplication::exit(0);
}

} // namespace zorvat::window
