// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "title_bar_fit.h"

#include "wayland_native.h"

#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSpacerItem>
#include <QString>
#include <QWidget>
#include <QWindow>

namespace zorvat::window {

int qt_title_bar::titleAdvance(const QString& title) {
    // The bar draws with the application's font at its own pixel size.
    QFont font = QGuiApplication::font();
    font.setPixelSize(kTitlePixelSize);
    return QFontMetrics(font).horizontalAdvance(title);
}

bool drawsOwnTitleBar(const QWidget& shown) {
    const QWindow* window = shown.windowHandle();
    return waylandNative() != nullptr && window != nullptr &&
           window->frameMargins() == qt_title_bar::kFrame;
}

int titleBarWidth(int titleAdvance) {
    // The bar spans the window and its sides. The title, centred on it, ends the clip's distance
    // short of its right end when the bar is the title and twice that distance wide.
    using namespace qt_title_bar;
    return titleAdvance + 2 * kTitleClipRight - kFrame.left() - kFrame.right();
}

void fitTitleBar(QMessageBox& box, bool ownTitleBar) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!ownTitleBar || grid == nullptr) {
        return;
    }
    const int width = titleBarWidth(qt_title_bar::titleAdvance(box.windowTitle()));
    // The box sizes itself to its layout's least width on every showing: a row of no height
    // across the layout sets that.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace zorvat::window
