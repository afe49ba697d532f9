// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

namespace zorvat::app {

// Gives the window the images built into the program (app/icons.cmake), on X only: Qt's Wayland
// plugin sends no window icon before Qt 6.9. Menus, docks and task bars, and Wayland compositors
// for the window too, take the themed icon that the desktop entry names, found through the
// application id; so the program reads no icon theme, whose index alone costs a MiB to parse.
// Decoding the images takes longer than building the window: call it after the first paint.
void setWindowIcon();

} // namespace zorvat::app
