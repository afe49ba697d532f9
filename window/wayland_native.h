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

// Runs the handlers of the compositor's events that Qt has read and not yet handed to the main
// thread. Qt reads them on threads of its own and hands them over later, in turn with its other
// posted events. Does nothing off Wayland.
void handleReadWaylandEvents();

} // namespace zorvat::window
