// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>

namespace zorvat::app {

// Qt aborts inside the QApplication constructor when its platform plugin cannot reach a display.
// This finds out first, the way the plugin would: it connects to the X server (or the Wayland
// compositor) the environment names. Returns why no display can be opened, or nothing.
// `platform` is the platform Qt is asked for (-platform or QT_QPA_PLATFORM), empty for the
// default.
std::optional<std::string> displayProblem(const std::string& platform);

// The platform the command line or the environment asks Qt for.
std::string requestedPlatform(int argc, char** argv);

} // namespace zorvat::app
