// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "wayland_native.h"

#include <QByteArray>
#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

namespace zorvat::window {

QPlatformNativeInterface* waylandNative() {
    if (!QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
        return nullptr;
    }
    return QGuiApplication::platformNativeInterface();
}

void* waylandObject(QWindow& window, const QByteArray& resource) {
    QPlatformNativeInterface* native = waylandNative();
    return native != nullptr ? native->nativeResourceForWindow(resource, &window) : nullptr;
}

void handleReadWaylandEvents() {
    QPlatformNativeInterface* native = waylandNative();
    if (native == nullptr) {
        return;
    }
    // The main queue's events only: those of Qt's frame queue are its own thread's.
    if (auto* display = static_cast<wl_display*>(
            native->nativeResourceForIntegration(QByteArrayLiteral("wl_display")))) {
        wl_display_dispatch_pending(display);
    }
}

} // namespace zorvat::window
