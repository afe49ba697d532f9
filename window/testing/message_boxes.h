// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace zorvat::window::testing {

// The message boxes on the screen now.
int openMessageBoxes();

// Presses OK, as the player answers the miss message.
void answer(QMessageBox& box);

// When a watch hands a box on: as soon as it is up, or once it has been painted, so that what a
// shown box costs has been spent.
enum class HandOn { OnceShown, OncePainted };

// Sees every message box the application shows and hands each one, once it is up, to
// `whenShown`, which runs inside the box's own event loop. Each box gets a call of its own, so
// that a second box, should one open, is seen too.
class MessageBoxWatch : public QObject {
public:
    explicit MessageBoxWatch(std::function<void(QMessageBox&)> whenShown = answer,
                             HandOn when = HandOn::OnceShown);
    ~MessageBoxWatch() override;
    MessageBoxWatch(const MessageBoxWatch&) = delete;
    MessageBoxWatch& operator=(const MessageBoxWatch&) = delete;

    int shown = 0;
    // Of the latest box shown. The icon starts as one the game never shows.
    QString text;
    QString title;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::Warning;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handOn(QMessageBox* box);

    std::function<void(QMessageBox&)> whenShown_;
    HandOn when_;
    // Shown, and waiting for its first paint.
    QPointer<QMessageBox> unpainted_;
};

} // namespace zorvat::window::testing
