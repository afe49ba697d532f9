// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QGroupBox>

namespace zorvat::window {

// The box below the court that holds the time and the score. It is a surface of its own:
// pointer events over it and its labels end here and never reach the court behind it (a plain
// group box would hand them on to its parent).
//
// It draws itself as a classic group box: an etched line whose top runs through the middle of
// the caption, broken behind it. Styles that set the caption above the line (Fusion does) would
// push the line down into the labels, which sit only 16 pixels below the box's top.
class ScoreBox : public QGroupBox {
    Q_OBJECT

public:
    explicit ScoreBox(const QString& title, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

} // namespace zorvat::window
