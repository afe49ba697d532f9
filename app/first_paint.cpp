// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "first_paint.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <utility>

namespace zorvat::app {
namespace {

// A child of the window, so that it goes with the window.
class FirstPaintWatch final : public QObject {
public:
    FirstPaintWatch(QWidget& window, std::function<void()> work)
        : QObject(&window), work_(std::move(work)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The paint is made and handed to the window system in one go; a queued call comes
            // after it.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // The window system's connection may still hold the paint: it goes out first.
                    const QPointer<FirstPaintWatch> self(this);
                    QGuiApplication::sync();
                    if (self.isNull()) {
                        return;
                    }
                    work_();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> work_;
};

} // namespace

void afterFirstPaint(QWidget& window, std::function<void()> work) {
    new FirstPaintWatch(window, std::move(work));
}

} // namespace zorvat::app
