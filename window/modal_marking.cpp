// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "modal_marking.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSpacerItem>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <memory>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

namespace zorvat::window {
namespace {

// Qt 6.4's own title bar: 30 pixels high, 3 at each side; the title is drawn at 14 pixels, and the
// three buttons with their spacing and margin take the bar's right 77 pixels.
constexpr int kTitleBarSides = 2 * 3;
constexpr int kTitlePixelSize = 14;
constexpr int kTitleBarButtons = 77;

// The part of GNOME's gtk_shell1 protocol that marks a window modal, as libwayland describes an
// interface: the requests up to the last one sent, and every event the compositor may send.
constexpr int kGtkSurfaceVersion = 4;
constexpr std::uint32_t kGetGtkSurface = 0;
constexpr std::uint32_t kSetModal = 1;
constexpr std::uint32_t kRelease = 5;
constexpr int kReleaseSince = 4;
// xdg_toplevel's request that takes back a maximise.
constexpr std::uint32_t kUnsetMaximized = 10;

const wl_interface* kNoTypes[6] = {};
const wl_message kGtkSurfaceRequests[] = {
    {"set_dbus_properties", "?s?s?s?s?s?s", kNoTypes},
    {"set_modal", "", kNoTypes},
    {"unset_modal", "", kNoTypes},
    {"present", "u", kNoTypes},
    {"request_focus", "3?s", kNoTypes},
    {"release", "4", kNoTypes},
};
const wl_message kGtkSurfaceEvents[] = {
    {"configure", "a", kNoTypes},
    {"configure_edges", "2a", kNoTypes},
};
const wl_interface kGtkSurfaceInterface = {
    "gtk_surface1", kGtkSurfaceVersion, 6, kGtkSurfaceRequests, 2, kGtkSurfaceEvents};

const wl_interface* kGetGtkSurfaceTypes[] = {&kGtkSurfaceInterface, &wl_surface_interface};
const wl_message kGtkShellRequests[] = {{"get_gtk_surface", "no", kGetGtkSurfaceTypes}};
const wl_message kGtkShellEvents[] = {{"capabilities", "u", kNoTypes}};
const wl_interface kGtkShellInterface = {
    "gtk_shell1", kGtkSurfaceVersion, 1, kGtkShellRequests, 1, kGtkShellEvents};

QPlatformNativeInterface* waylandNative() {
    if (!QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
        return nullptr;
    }
    return QGuiApplication::platformNativeInterface();
}

// GNOME's shell global, bound once on Qt's own connection. Its proxies live on a queue of their
// own, so that Qt never dispatches the events meant for them; nothing listens to those, and the
// queue is emptied whenever a window is marked.
struct GtkShell {
    wl_display* display = nullptr;
    wl_event_queue* queue = nullptr;
    wl_proxy* shell = nullptr;
    std::uint32_t version = 0;
};

struct ShellGlobal {
    std::uint32_t name = 0;
    std::uint32_t version = 0;
};

void onGlobal(void* data, wl_registry* /*registry*/, std::uint32_t name, const char* interface,
              std::uint32_t version) {
    if (std::strcmp(interface, kGtkShellInterface.name) == 0) {
        *static_cast<ShellGlobal*>(data) = {name, version};
    }
}

void onGlobalRemove(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

GtkShell bindGtkShell(wl_display* display) {
    GtkShell bound{display, wl_display_create_queue(display), nullptr, 0};
    auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), bound.queue);
    wl_registry* registry = wl_display_get_registry(wrapped);
    wl_proxy_wrapper_destroy(wrapped);
    ShellGlobal global;
    wl_registry_add_listener(registry, &kRegistryListener, &global);
    wl_display_roundtrip_queue(display, bound.queue);
    if (global.name != 0) {
        bound.version = std::min<std::uint32_t>(global.version, kGtkSurfaceVersion);
        bound.shell = static_cast<wl_proxy*>(
            wl_registry_bind(registry, global.name, &kGtkShellInterface, bound.version));
    }
    wl_registry_destroy(registry);
    return bound;
}

// Bound at the first use; null where the compositor has no such global.
const GtkShell* gtkShell(QPlatformNativeInterface& native) {
    static const GtkShell shell = [&native] {
        auto* display = static_cast<wl_display*>(
            native.nativeResourceForIntegration(QByteArrayLiteral("display")));
        return display != nullptr ? bindGtkShell(display) : GtkShell{};
    }();
    return shell.shell != nullptr ? &shell : nullptr;
}

void releaseGtkSurface(const GtkShell& shell, wl_proxy* gtkSurface) {
    if (shell.version >= kReleaseSince) {
        wl_proxy_marshal_flags(gtkSurface, kRelease, nullptr, shell.version,
                               WL_MARSHAL_FLAG_DESTROY);
    } else {
        wl_proxy_destroy(gtkSurface);
    }
    wl_display_flush(shell.display);
}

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

// Once the window has its xdg_toplevel (and before its first buffer, which is when the compositor
// places it), it is marked modal for as long as it is shown.
void markModal(QWindow& window) {
    QPlatformNativeInterface* native = waylandNative();
    const GtkShell* shell = native != nullptr ? gtkShell(*native) : nullptr;
    if (shell == nullptr) {
        return;
    }
    auto* surface = static_cast<wl_proxy*>(
        native->nativeResourceForWindow(QByteArrayLiteral("surface"), &window));
    if (surface == nullptr) {
        return;
    }
    wl_display_dispatch_queue_pending(shell->display, shell->queue);
    wl_proxy* gtkSurface = wl_proxy_marshal_flags(
        shell->shell, kGetGtkSurface, &kGtkSurfaceInterface, shell->version, 0, nullptr, surface);
    wl_proxy_marshal_flags(gtkSurface, kSetModal, nullptr, shell->version, 0);
    wl_display_flush(shell->display);
    onceVisible(window, false, [shell, gtkSurface] { releaseGtkSurface(*shell, gtkSurface); });
}

// Sent at once, in the same message as the maximise itself, so that the compositor takes both
// before it next draws the window.
void unsetMaximized(QWindow& window) {
    if (QPlatformNativeInterface* native = waylandNative()) {
        if (auto* toplevel = static_cast<wl_proxy*>(
                native->nativeResourceForWindow(QByteArrayLiteral("xdg_toplevel"), &window))) {
            wl_proxy_marshal_flags(toplevel, kUnsetMaximized, nullptr,
                                   wl_proxy_get_version(toplevel), 0);
        }
    }
}

void withdrawMaximise(QWindow& window, Qt::WindowState state) {
    if (state == Qt::WindowMaximized) {
        unsetMaximized(window);
        window.setWindowStates(window.windowStates() & ~Qt::WindowMaximized);
    }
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

template <class Act> void beforeFirstExpose(QWindow& window, Act act) {
    beforeFirst(
        window, QEvent::Expose, [](QWindow& exposed) { return exposed.isExposed(); },
        std::move(act));
}

} // namespace

void markModalWhenShown(QWidget& dialog) {
    // Qt gives the window its xdg_toplevel only after it is made visible, and draws its first
    // buffer when the compositor's first configure exposes it: in between, at the expose.
    whenFirstShown(dialog, [](QWindow& window) { beforeFirstExpose(window, markModal); });
}

int titleBarWidth(int titleAdvance) {
    return titleAdvance + 2 * kTitleBarButtons - kTitleBarSides;
}

bool drawsOwnTitleBar(const QWidget& shown) {
    const QWindow* window = shown.windowHandle();
    return waylandNative() != nullptr && window != nullptr && window->frameMargins().top() > 0;
}

void fitTitleBar(QMessageBox& box, bool ownTitleBar) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!ownTitleBar || grid == nullptr) {
        return;
    }
    QFont font = QGuiApplication::font();
    font.setPixelSize(kTitlePixelSize);
    const int width = titleBarWidth(QFontMetrics(font).horizontalAdvance(box.windowTitle()));
    // The box sizes itself to its layout's least width on every showing: a row of no height
    // across the layout sets that.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

void keepFromMaximising(QWidget& window) {
    whenFirstShown(window, [](QWindow& shown) {
        QObject::connect(
            &shown, &QWindow::windowStateChanged, &shown,
            [shown = &shown](Qt::WindowState state) { withdrawMaximise(*shown, state); });
    });
}

} // namespace zorvat::window
