// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "maximise_refusal.h"

#include "first_events.h"
#include "wayland_native.h"

#include <QByteArray>
#include <QWidget>
#include <QWindow>
#include <xdg-shell-client-protocol.h>

namespace zorvat::window {
namespace {

// Sent at once, in the same message as the maximise itself, so that the compositor takes both
// before it next draws the window.
void unsetMaximized(QWindow& window) {
    if (auto* toplevel =
            static_cast<xdg_toplevel*>(waylandObject(window, QByteArrayLiteral("xdg_toplevel")))) {
        xdg_toplevel_unset_maximized(toplevel);
    }
}

void withdrawMaximise(QWindow& window, Qt::WindowState state) {
    if (state == Qt::WindowMaximized) {
        unsetMaximized(window);
        window.setWindowStates(window.windowStates() & ~Qt::WindowMaximized);
    }
}

} // namespace

void keepFromMaximising(QWidget& window) {
    whenFirstShown(window, [](QWindow& shown) {
        QObject::connect(
            &shown, &QWindow::windowStateChanged, &shown,
            [shown = &shown](Qt::WindowState state) { withdrawMaximise(*shown, state); });
    });
}

} // namespace zorvat::window
