// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

class QByteArray;
class QPlatformNativeInterface;
class QWindow;

namespace zorvat::window {

// Qt's native interface where the application runs on Qt's Wayland platform; null elsewhere.
QPlatformNativeInterface* waylandNative();

// The Wayland object that Qt's native interface names `resource` ("surface", "xdg_toplevel") for
// `window`. Null off Wayland, and before Qt has made the object.
void* waylandObject(QWindow& window, const QByteArray& resource);

} // namespace zorvat::window
