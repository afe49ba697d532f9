// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "score_frame.h"

#include <QMouseEvent>

namespace zorvat::window {

ScoreFrame::ScoreFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::NoFocus);
}

void ScoreFrame::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void ScoreFrame::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void ScoreFrame::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

} // namespace zorvat::window
