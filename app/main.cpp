// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "first_paint.h"
#include "frm_zorvat.h"
#include "runtime_dir.h"
#include "startup_messages.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>

namespace {

// The images of every size built into the program (app/icons.cmake).
QIcon builtInIcon() {
    QIcon icon;
    QDirIterator images(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files,
                        QDirIterator::Subdirectories);
    while (images.hasNext()) {
        icon.addFile(images.next());
    }
    return icon;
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
    // The desktop's icon theme may draw the game's icon its own way; the built-in one otherwise.
    // Reading the theme and the images takes longer than building the window: the icon follows
    // the window's first paint.
    zorvat::app::afterFirstPaint(window, [] {
        QApplication::setWindowIcon(
            QIcon::fromTheme(QStringLiteral("org.zorvat.Zorvat"), builtInIcon()));
    });
    window.show();
    zorvat::app::endStartup();
    return QApplication::exec();
}
