// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvat::app {

// What Qt reported while it tried the platform plugins, one name at a time.
struct PlatformAttempts {
    std::vector<std::string> missing;    // names no installed plugin answers to
    std::vector<std::string> failed;     // plugins that loaded but could not open their display
    std::optional<std::string> xDisplay; // the X display the xcb plugin could not connect to
};

// The environment the message speaks of.
struct DisplaySettings {
    std::string display;        // DISPLAY, unless the xcb plugin named the display it tried
    std::string waylandDisplay; // WAYLAND_DISPLAY
    std::string platform;       // QT_QPA_PLATFORM
};

// Records in `attempts` what a message of Qt's plugin loading ("qt.qpa.plugin") or of its xcb
// plugin ("qt.qpa.xcb") says failed; other messages leave it as it was.
void noteStartupMessage(std::string_view category, std::string_view message,
                        PlatformAttempts& attempts);

// Qt's own words when it could start no platform plugin at all.
bool isNoPlatformFatal(std::string_view fatalMessage);

// Whether a fatal message that comes once a platform plugin has started still means there is no
// display: the plugin found no screen to put the window on.
bool isNoScreenFatal(std::string_view fatalMessage);

// Qt's notice that it falls back to a runtime directory of its own: nothing a player can act on.
bool isRuntimeDirNotice(std::string_view message);

// The one line the program prints when it cannot open its window. `fatalMessage` is Qt's fatal
// message; `otherOutput` is what the libraries below Qt wrote to standard error meanwhile (libxcb
// writes the X server's reason for refusing a connection there), one reason a line.
std::string noDisplayLine(const PlatformAttempts& attempts, const DisplaySettings& settings,
                          std::string_view fatalMessage, std::string_view otherOutput);

} // namespace zorvat::app
