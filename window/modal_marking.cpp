// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "modal_marking.h"

#include "first_events.h"
#include "wayland_native.h"

#include <QByteArray>
#include <QLibraryInfo>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtk-shell-client-protocol.h>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

namespace zorvat::window {
namespace {

// The globals of the compositor that decide how a window is marked modal.
struct Globals {
    std::uint32_t gtkShell = 0;
    std::uint32_t gtkShellVersion = 0;
    bool dialogs = false;
};

void onGlobal(void* data, wl_registry* /*registry*/, std::uint32_t name, const char* interface,
              std::uint32_t version) {
    auto& globals = *static_cast<Globals*>(data);
    if (std::strcmp(interface, gtk_shell1_interface.name) == 0) {
        globals.gtkShell = name;
        globals.gtkShellVersion = version;
    } else if (std::strcmp(interface, "xdg_wm_dialog_v1") == 0) {
        globals.dialogs = true;
    }
}

void onGlobalRemove(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

// Qt 6.8 added xdg_wm_dialog_v1, and marks every modal window through it.
bool qtMarksModal(const Globals& globals) {
    return globals.dialogs && QLibraryInfo::version() >= QVersionNumber(6, 8);
}

// GNOME's shell global, bound once on Qt's own connection. Its objects live on a queue of their
// own, so that Qt never dispatches the events meant for them. Nothing listens to those events.
// The queue is emptied whenever a window is marked.
struct GtkShell {
    wl_display* display = nullptr;
    wl_event_queue* queue = nullptr;
    gtk_shell1* shell = nullptr;
};

// The shell bound at the lower of the compositor's version and the one described here; none where
// the compositor has no such global, or where Qt marks the window itself.
GtkShell bindGtkShell(wl_display* display) {
    GtkShell bound{display, wl_display_create_queue(display), nullptr};
    auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), bound.queue);
    wl_registry* registry = wl_display_get_registry(wrapped);
    wl_proxy_wrapper_destroy(wrapped);
    Globals globals;
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip_queue(display, bound.queue);
    if (globals.gtkShell != 0 && !qtMarksModal(globals)) {
        const auto known = static_cast<std::uint32_t>(gtk_shell1_interface.version);
        bound.shell = static_cast<gtk_shell1*>(
            wl_registry_bind(registry, globals.gtkShell, &gtk_shell1_interface,
                             std::min(globals.gtkShellVersion, known)));
    }
    wl_registry_destroy(registry);
    return bound;
}

// Bound at the first use.
const GtkShell* gtkShell() {
    static const GtkShell shell = [] {
        QPlatformNativeInterface* native = waylandNative();
        auto* display = static_cast<wl_display*>(
            native != nullptr ? native->nativeResourceForIntegration(QByteArrayLiteral("display"))
                              : nullptr);
        return display != nullptr ? bindGtkShell(display) : GtkShell{};
    }();
    return shell.shell != nullptr ? &shell : nullptr;
}

// Before version 4 the compositor keeps the object; the program forgets it.
void release(const GtkShell& shell, gtk_surface1* gtkSurface) {
    if (gtk_surface1_get_version(gtkSurface) >= GTK_SURFACE1_RELEASE_SINCE_VERSION) {
        gtk_surface1_release(gtkSurface);
    } else {
        gtk_surface1_destroy(gtkSurface);
    }
    wl_display_flush(shell.display);
}

// Once the window has its xdg_toplevel (and before its first buffer, which is when the compositor
// places it), it is marked modal for as long as it is shown.
void markModal(QWindow& window) {
    const GtkShell* shell = gtkShell();
    auto* surface = static_cast<wl_surface*>(waylandObject(window, QByteArrayLiteral("surface")));
    if (shell == nullptr || surface == nullptr) {
        return;
    }
    wl_display_dispatch_queue_pending(shell->display, shell->queue);
    gtk_surface1* gtkSurface = gtk_shell1_get_gtk_surface(shell->shell, surface);
    gtk_surface1_set_modal(gtkSurface);
    wl_display_flush(shell->display);
    onceVisible(window, false, [shell, gtkSurface] { release(*shell, gtkSurface); });
}

} // namespace

void markModalWhenShown(QWidget& dialog) {
    // Qt gives the window its xdg_toplevel only after it is made visible, and draws its first
    // buffer when the compositor's first configure exposes it: in between, at the expose.
    whenFirstShown(dialog, [](QWindow& window) { beforeFirstExpose(window, markModal); });
}

} // namespace zorvat::window
