// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

namespace zorvat::window {

// Qt's own title bar offers maximise on a fixed-size window too, and the compositor then moves
// the window to the screen's corner as if it were maximised. The window takes such a request
// back before the compositor acts on it, so that maximise does nothing. On X11 and KWin the
// window's fixed size already leaves the button out.
void keepFromMaximising(QWidget& window);

} // namespace zorvat::window
