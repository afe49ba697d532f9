// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "wayland_native.h"

#include <QByteArray>
#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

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

} // namespace zorvat::window
