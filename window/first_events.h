// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <utility>

namespace zorvat::window {

// Runs `act` at the first time `window`'s visibility becomes `visible`.
template <class Act> void onceVisible(QWindow& window, bool visible, Act act) {
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(&window, &QWindow::visibleChanged, &window,
                                   [connection, visible, act = std::move(act)](bool now) {
                                       if (now == visible) {
                                           QObject::disconnect(*connection);
                                           act();
                                       }
                                   });
}

// Watches `watched` for the first event of `type` that `when` accepts, and hands `watched` (as
// `Watched`) to `act` before the event is handled.
template <class Watched, class When, class Act>
void beforeFirst(Watched& watched, QEvent::Type type, When when, Act act) {
    class Watch : public QObject {
    public:
        Watch(Watched& object, QEvent::Type type, When when, Act act)
            : QObject(&object), type_(type), when_(std::move(when)), act_(std::move(act)) {
            object.installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject* object, QEvent* event) override {
            auto& typed = *static_cast<Watched*>(object);
            if (event->type() == type_ && when_(typed)) {
                object->removeEventFilter(this);
                deleteLater();
                act_(typed);
            }
            return false;
        }

    private:
        QEvent::Type type_;
        When when_;
        Act act_;
    };
    new Watch(watched, type, std::move(when), std::move(act));
}

// Runs `onWindow` with the widget's window at the first showing, when it has one.
template <class OnWindow> void whenFirstShown(QWidget& widget, OnWindow onWindow) {
    beforeFirst(
        widget, QEvent::Show, [](QWidget& shown) { return shown.windowHandle() != nullptr; },
        [onWindow = std::move(onWindow)](QWidget& shown) { onWindow(*shown.windowHandle()); });
}

// Runs `act` with the window before its first expose event is handled.
template <class Act> void beforeFirstExpose(QWindow& window, Act act) {
    beforeFirst(
        window, QEvent::Expose, [](QWindow& exposed) { return exposed.isExposed(); },
        std::move(act));
}

} // namespace zorvat::window
