// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "title_bar_fit.h"

#include "wayland_native.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSpacerItem>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>

namespace zorvat::window {

int bradient::titleAdvance(const QString& title) {
    // The bar draws with the application's font at its own pixel size.
    QFont font = QGuiApplication::font();
    font.setPixelSize(kTitlePixelSize);
    return QFontMetrics(font).horizontalAdvance(title);
}

int adwaita::titleAdvance(const QString& title) {
    // The bar draws in the platform theme's title font, or in Cantarell where the theme names
    // none; and bold where the desktop's title font is bold. The program learns none of these
    // choices, so the title is measured in the widest of them.
    const std::array fonts{
        QFontDatabase::systemFont(QFontDatabase::TitleFont),
        QFont(QString::fromLatin1(kFallbackTitleFamily), kFallbackTitlePointSize)};
    int widest = 0;
    for (QFont font : fonts) {
        for (const bool bold : {false, true}) {
            font.setBold(bold);
            widest = std::max(widest, QFontMetrics(font).horizontalAdvance(title));
        }
    }
    return widest;
}

std::span<const QtTitleBar> qtTitleBars() {
    static constexpr std::array bars{
        QtTitleBar{"bradient", bradient::kFrame, 0, 0, bradient::kTitleClipRight,
                   bradient::titleAdvance},
        QtTitleBar{"adwaita", adwaita::kFrame, adwaita::kShadowsWidth, adwaita::kTitleBoxLeft,
                   adwaita::kTitleClipRight, adwaita::titleAdvance},
    };
    return bars;
}

const QtTitleBar* qtTitleBar(const QWidget& shown) {
    const QWindow* window = shown.windowHandle();
    if (waylandNative() == nullptr || window == nullptr) {
        return nullptr;
    }
    const auto bars = qtTitleBars();
    const auto bar = std::ranges::find(bars, window->frameMargins(), &QtTitleBar::frame);
    return bar == bars.end() ? nullptr : &*bar;
}

int titleBarWidth(const QtTitleBar& bar, int titleAdvance) {
    // The title, centred in its box, ends at the box's left plus half the surface and half the
    // title. It ends the clip's distance short of the surface's right end when the surface is
    // the title and twice the box's left and the clip's distance wide.
    return titleAdvance + 2 * (bar.titleBoxLeft + bar.titleClipRight) - bar.frame.left() -
           bar.frame.right();
}

void fitTitleBar(QMessageBox& box, const QtTitleBar* ownTitleBar) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (ownTitleBar == nullptr || grid == nullptr) {
        return;
    }
    const int width = titleBarWidth(*ownTitleBar, ownTitleBar->titleAdvance(box.windowTitle()));
    // The box sizes itself to its layout's least width on every showing: a row of no height
    // across the layout sets that.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace zorvat::window
