// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "window_icon.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

namespace zorvat::app {
namespace {

// The built-in images, at the sizes a window's icon is shown at.
QIcon builtInIcon() {
    QIcon icon;
    // No name filter: every file there is one of the images, and a filter would bring in the
    // regular expression engine (half a MiB of it) to match names.
    QDirIterator images(QStringLiteral(":/icons"), QDir::Files, QDirIterator::Subdirectories);
    while (images.hasNext()) {
        // Read as the PNG they are: left to find the format itself, the reader loads every
        // image plugin Qt has (and the libraries they need) to ask each one.
        QImageReader reader(images.next(), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

} // namespace

void setWindowIcon() {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QApplication::setWindowIcon(builtInIcon());
    }
}

} // namespace zorvat::app
