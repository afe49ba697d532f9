// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMargins>
#include <span>

class QMessageBox;
class QString;
class QWidget;

namespace zorvat::window {

// A title bar that Qt draws itself on Wayland, where the compositor leaves that to the window.
// The bar spans the window's surface: the window with its frame and any room for shadows. The
// title is centred in a box as wide as the surface, and clipped short of the buttons.
struct QtTitleBar {
    const char* name;
    // The window's frame as Qt reports it, which tells the bars apart.
    QMargins frame;
    // The room for a shadow that the reported frame holds at each side, outside the drawn frame.
    int shadowsWidth;
    // Where the title's box starts, from the surface's left end.
    int titleBoxLeft;
    // How far from the surface's right end the title is clipped.
    int titleClipRight;
    // The width of a title as the bar draws it.
    int (*titleAdvance)(const QString& title);
};

// qtwayland's bradient decoration, Qt's own bar in Qt 6.4, and in Qt 6.8 outside GNOME. Its
// frame is 30 pixels high and 3 at each side. Its buttons (minimise, maximise, close) are 18
// pixels wide, 5 apart and 8 from the bar's right end. The title is drawn at 14 pixels, centred
// over the whole bar and clipped a button spacing before the minimise button.
namespace bradient {
inline constexpr QMargins kFrame{3, 30, 3, 3};
inline constexpr int kButtons = 3;
inline constexpr int kButtonWidth = 18;
inline constexpr int kButtonSpacing = 5;
inline constexpr int kButtonsRightMargin = 8;
inline constexpr int kTitlePixelSize = 14;
// How far from the bar's right end the title is clipped: 77 pixels.
inline constexpr int kTitleClipRight = kButtonsRightMargin + kButtons * kButtonWidth +
                                       (kButtons - 1) * kButtonSpacing + kButtonSpacing;

int titleAdvance(const QString& title);
} // namespace bradient

// qtwayland 6.8's adwaita decoration, Qt's own bar where the desktop is GNOME. It leaves 10
// pixels of room for a shadow around the window, and draws none there. Inside that room come a
// 1-pixel border and a 38-pixel bar. Its buttons are 24 pixels wide and 12 apart, counted from
// the shadow's room. The title is clipped 8 pixels before the minimise button.
namespace adwaita {
inline constexpr int kShadowsWidth = 10;
inline constexpr int kWindowBorderWidth = 1;
inline constexpr int kTitlebarHeight = 38;
inline constexpr int kButtonWidth = 24;
inline constexpr int kButtonSpacing = 12;
inline constexpr int kTitleButtonGap = 8;
inline constexpr int kSide = kShadowsWidth + kWindowBorderWidth;
inline constexpr QMargins kFrame{kSide, kSide + kTitlebarHeight, kSide, kSide};
// The desktop's button layout chooses the buttons and their side. The minimise button reaches
// furthest into the bar when all three are on the right: the title is sized for that.
inline constexpr int kButtons = 3;
// How far from the surface's right end the title is clipped: 126 pixels.
inline constexpr int kTitleClipRight =
    kShadowsWidth + kButtons * (kButtonWidth + kButtonSpacing) + kTitleButtonGap;
// The title's box starts inside the border, yet is as wide as the whole surface.
inline constexpr int kTitleBoxLeft = kSide;
// The title's font where the platform theme names none.
inline constexpr const char* kFallbackTitleFamily = "Cantarell";
inline constexpr int kFallbackTitlePointSize = 10;

int titleAdvance(const QString& title);
} // namespace adwaita

// The title bars of Qt's own that the miss message is sized for.
std::span<const QtTitleBar> qtTitleBars();

// Qt's own title bar that frames `shown`; null where the compositor draws the bar (KWin), off
// Wayland, and where Qt draws a bar whose sizes are not known here.
const QtTitleBar* qtTitleBar(const QWidget& shown);

// The narrowest window that shows `titleAdvance` pixels of title whole on `bar`.
int titleBarWidth(const QtTitleBar& bar, int titleAdvance);

// Qt's own title bar has its buttons whatever the window's flags, and a box as narrow as its text
// cuts the title. On such a bar, `ownTitleBar`, the box is widened to show its title whole.
void fitTitleBar(QMessageBox& box, const QtTitleBar* ownTitleBar);

} // namespace zorvat::window
