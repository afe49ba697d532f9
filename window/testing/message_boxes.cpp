// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <utility>

namespace zorvat::window::testing {

int openMessageBoxes() {
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox*>(w) != nullptr && w->isVisible()) {
            ++open;
        }
    }
    return open;
}

void answer(QMessageBox& box) {
    // A box without OK is closed all the same, so that the test reports it instead of hanging.
    if (QAbstractButton* ok = box.button(QMessageBox::Ok)) {
        ok->click();
    } else {
        box.reject();
    }
}

MessageBoxWatch::MessageBoxWatch(std::function<void(QMessageBox&)> whenShown, HandOn when)
    : whenShown_(std::move(whenShown)), when_(when) {
    QCoreApplication::instance()->installEventFilter(this);
}

MessageBoxWatch::~MessageBoxWatch() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool MessageBoxWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            ++shown;
            text = box->text();
            title = box->windowTitle();
            buttons = box->standardButtons();
            icon = box->icon();
            if (when_ == HandOn::OnceShown) {
                handOn(box);
            } else {
                unpainted_ = box;
            }
        }
    } else if (event->type() == QEvent::Paint && unpainted_ && watched == unpainted_) {
        handOn(unpainted_);
        unpainted_ = nullptr;
    }
    return false;
}

void MessageBoxWatch::handOn(QMessageBox* box) {
    if (whenShown_) {
        QTimer::singleShot(0, box, [this, box] { whenShown_(*box); });
    }
}

} // namespace zorvat::window::testing
