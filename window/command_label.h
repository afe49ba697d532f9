// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>

namespace zorvat::window {

// A label that takes clicks: a press and a release of the left button, both inside it.
class CommandLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // What a click does.
    void click();

    // Whether a click on it does something.
    bool isCommand() const;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

} // namespace zorvat::window
