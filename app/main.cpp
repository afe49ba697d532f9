// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "first_paint.h"
#include "frm_zorvat.h"
#include "plain_x_images.h"
#include "startup_messages.h"
#include "window_icon.h"

#include <QApplication>

int main(int argc, char** argv) {
    // On X, shared-memory images cost a round trip each paint; our small paints go cheaper plain.
    zorvat::app::preferPlainXImages();
    // Start-up's safety net (app/startup/): no display ends in one line that says why.
    zorvat::app::beginStartup();
    QApplication app(argc, argv);
    zorvat::app::applicationBuilt();
    QApplication::setApplicationName(QStringLiteral("Zorvat"));
    QApplication::setDesktopFileName(QStringLiteral("org.zorvat.Zorvat"));

    zorvat::window::FrmZorvat window;
    zorvat::app::afterFirstPaint(window, zorvat::app::setWindowIcon);
    window.show();
    zorvat::app::endStartup();
    const int status = QApplication::exec();
    // The window goes only once the compositor is done with its last frame.
    window.repaints().awaitLastFrame();
    return status;
}
