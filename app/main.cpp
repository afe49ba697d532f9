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

// The images built into the program (app/icons.cmake), at the sizes a window's icon is shown at.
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

// Only X takes a window's icon from the program (Qt's Wayland plugin sends none before Qt 6.9).
// Menus, docks and task bars, and Wayland compositors for the window too, take the themed icon
// that the desktop entry names, found through the application id; so the program reads no icon
// theme, whose index alone costs a MiB to parse.
void setWindowIcon() {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QApplication::setWindowIcon(builtInIcon());
    }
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
    // Decoding the images takes longer than building the window: the icon follows the window's
    // first paint.
    zorvat::app::afterFirstPaint(window, setWindowIcon);
    window.show();
    zorvat::app::endStartup();
    return QApplication::exec();
}
