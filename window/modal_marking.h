// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

class QMessageBox;
class QWidget;
class QWindow;

namespace zorvat::window {

// Shows `dialog` as the modal child of its parent window. On X11 and on most Wayland compositors
// the transient parent (WM_TRANSIENT_FOR, xdg_toplevel.set_parent) is all a window manager needs
// to put a dialog over its parent. GNOME's compositor places a native Wayland window over its
// parent only when the window is also marked modal through GNOME's own protocol (gtk_shell1), so
// there it is marked so before it first reaches the screen.
void markModalWhenShown(QWidget& dialog);

// Qt draws a Wayland window's title bar itself where the compositor does not (GNOME, Weston),
// with minimise, maximise and close whatever the window's flags. The buttons take the bar's right
// 77 pixels, and the title is centred over the whole bar: a box as narrow as its text cuts the
// title. `ownTitleBar` says whether Qt draws it; a box widened to show its title whole.
void fitTitleBar(QMessageBox& box, bool ownTitleBar);

// Whether Qt draws the title bars of the application's windows, as it does of `shown`'s.
bool drawsOwnTitleBar(const QWidget& shown);

// The narrowest window that shows `titleAdvance` pixels of title whole on Qt's own title bar.
int titleBarWidth(int titleAdvance);

// Qt's own title bar offers maximise on a fixed-size window too, and the compositor then moves
// the window to the screen's corner as if it were maximised. The window takes such a request
// back before the compositor acts on it, so that maximise does nothing. On X11 and KWin the
// window's fixed size already leaves the button out.
void keepFromMaximising(QWidget& window);

} // namespace zorvat::window
