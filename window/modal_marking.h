// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

namespace zorvat::window {

// Shows `dialog` as the modal child of its parent window. On X11 and on most Wayland compositors
// the transient parent (WM_TRANSIENT_FOR, xdg_toplevel.set_parent) is all a window manager needs
// to put a dialog over its parent. GNOME's compositor places a native Wayland window over its
// parent only when the window is also marked modal. From Qt 6.8 on, Qt marks it itself through
// xdg_wm_dialog_v1 where the compositor offers that. Elsewhere on GNOME the dialog is marked
// through GNOME's own protocol (gtk_shell1), before it first reaches the screen.
void markModalWhenShown(QWidget& dialog);

} // namespace zorvat::window
