// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "first_paint.h"
#include "frm_zorvat.h"
#include "runtime_dir.h"
#include "startup_messages.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

namespace {

// The images of every size built into the program (app/icons.cmake).
QIcon builtInIcon() {
    QIcon icon;
    QDirIterator images(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files,
                        QDirIterator::Subdirectories);
    while (images.hasNext()) {
        // Read as the PNG they are: left to find the format itself, the reader loads every
        // image plugin Qt has (and the libraries they need) to ask each one.
        QImageReader reader(images.next(), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

// The desktop's icon theme may draw the game's icon its own way; the built-in one otherwise. The
// built-in images are read only when the theme has none, and after the theme's index is let go.
QIcon windowIcon() {
    const QIcon themed = QIcon::fromTheme(QStringLiteral("org.zorvat.Zorvat"));
    return themed.isNull() || themed.availableSizes().isEmpty() ? builtInIcon() : themed;
}

} // namespace

int main(int argc, char** argv) {
    zorvat::app::forgetMissingRuntimeDir();
    zorvat::app::beginStartup();
    QApplication app(argc, argv);
    zorvat::app::applicationBuilt();
    QApplication::setApplicationName(QStringLiteral("Zorvat"));
    QApplication::setDesktopFileName(QStringLiteral("org.zorvat.Zorvat"));

    zorvat::window::FrmZorvat window;
    // Reading the icon theme and the images takes longer than building the window: the icon
    // follows the window's first paint.
    zorvat::app::afterFirstPaint(window, [] { QApplication::setWindowIcon(windowIcon()); });
    window.show();
    zorvat::app::endStartup();
    return QApplication::exec();
}
