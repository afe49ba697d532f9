// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "display_check.h"
#include "frm_zorvat.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    if (const auto problem =
            zorvat::app::displayProblem(zorvat::app::requestedPlatform(argc, argv))) {
        std::fprintf(stderr, "%s\n", problem->c_str());
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zorvat"));
    QApplication::setDesktopFileName(QStringLiteral("org.zorvat.Zorvat"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.zorvat.Zorvat")));

    zorvat::window::FrmZorvat window;
    window.show();
    return QApplication::exec();
}
