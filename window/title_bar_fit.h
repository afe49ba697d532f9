// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMargins>

class QMessageBox;
class QString;
class QWidget;

namespace zorvat::window {

// Qt's own Wayland title bar, as qtwayland's bradient decoration draws it in Qt 6.4 and 6.8. Its
// frame is 30 pixels high and 3 at each side. Its buttons (minimise, maximise, close) are 18
// pixels wide, 5 apart and 8 from the bar's right end. The title is drawn at 14 pixels, centred
// over the whole bar and clipped a button spacing before the minimise button.
namespace qt_title_bar {
inline constexpr QMargins kFrame{3, 30, 3, 3};
inline constexpr int kButtons = 3;
inline constexpr int kButtonWidth = 18;
inline constexpr int kButtonSpacing = 5;
inline constexpr int kButtonsRightMargin = 8;
inline constexpr int kTitlePixelSize = 14;
// How far from the bar's right end the title is clipped: 77 pixels.
inline constexpr int kTitleClipRight = kButtonsRightMargin + kButtons * kButtonWidth +
                                       (kButtons - 1) * kButtonSpacing + kButtonSpacing;

// The width of `title` as the bar draws it.
int titleAdvance(const QString& title);
} // namespace qt_title_bar

// Whether Qt's own title bar frames `shown`. Elsewhere the compositor draws the bar (KWin), or
// Qt draws another decoration (Qt 6.8's Adwaita bar on GNOME) whose sizes are not known here.
bool drawsOwnTitleBar(const QWidget& shown);

// The narrowest window that shows `titleAdvance` pixels of title whole on Qt's own title bar.
int titleBarWidth(int titleAdvance);

// Qt's own title bar has its buttons whatever the window's flags, and a box as narrow as its text
// cuts the title. On that bar, `ownTitleBar`, the box is widened to show its title whole.
void fitTitleBar(QMessageBox& box, bool ownTitleBar);

} // namespace zorvat::window
