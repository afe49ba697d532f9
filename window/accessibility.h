// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

namespace zorvat::window {

// Shows assistive technology the command labels as the push buttons they act as, every label named
// by its caption, and the game's window in the window role (AT-SPI's "frame"). Qt keeps the first
// interface it makes for a widget, so this runs before the window's widgets are built.
void installAccessibility();

} // namespace zorvat::window
