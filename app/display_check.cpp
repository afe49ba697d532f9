// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "display_check.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace zorvat::app {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool xDisplayOpens() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool opened = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return opened;
}

// A Wayland compositor listens on a Unix socket, $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY unless the
// name is a path of its own.
bool waylandCompositorAnswers() {
    const std::string name = environment("WAYLAND_DISPLAY");
    if (name.empty()) {
        return false;
    }
    const std::string path =
        name.front() == '/' ? name : environment("XDG_RUNTIME_DIR") + "/" + name;
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const bool answers =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return answers;
}

std::string xProblem() {
    const std::string display = environment("DISPLAY");
    return display.empty() ? "DISPLAY is not set"
                           : "cannot connect to the X display \"" + display + "\"";
}

constexpr std::string_view kRemedy = "run it in a desktop session, set DISPLAY to a running X "
                                     "server, start it as \"xvfb-run zorvat\", or set "
                                     "QT_QPA_PLATFORM=offscreen to run it without a screen";

std::string problem(const std::string& cause) {
    return "zorvat: no display to open the window on (" + cause + "); " + std::string(kRemedy);
}

} // namespace

std::string requestedPlatform(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "-platform" || std::string_view(argv[i]) == "--platform") {
            return argv[i + 1];
        }
    }
    return environment("QT_QPA_PLATFORM");
}

std::optional<std::string> displayProblem(const std::string& platform) {
    const std::string_view name = std::string_view(platform).substr(0, platform.find(':'));
    if (name == "xcb") {
        return xDisplayOpens() ? std::nullopt : std::optional(problem(xProblem()));
    }
    if (name == "wayland") {
        return waylandCompositorAnswers()
                   ? std::nullopt
                   : std::optional(problem("no Wayland compositor answers at WAYLAND_DISPLAY"));
    }
    if (!name.empty()) {
        return std::nullopt; // offscreen, vnc and the like need no display
    }
    if (xDisplayOpens() || waylandCompositorAnswers()) {
        return std::nullopt;
    }
    return problem(xProblem());
}

} // namespace zorvat::app
