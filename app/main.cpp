// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "frm_zorvat.h"
#include "runtime_dir.h"
#include "startup_messages.h"

#include <QApplication>

int main(int argc, char** argv) {
    zorvat::app::forgetMissingRuntimeDir();
    zorvat::app::beginStartup();
    QApplication app(argc, argv);
    zorvat::app::applicationBuilt();
    QApplication::setApplicationName(QStringLiteral("Zorvat"));
    QApplication::setDesktopFileName(QStringLiteral("org.zorvat.Zorvat"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.zorvat.Zorvat")));

    zorvat::window::FrmZorvat window;
    window.show();
    zorvat::app::endStartup();
    return QApplication::exec();
}
