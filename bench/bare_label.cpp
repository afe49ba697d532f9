// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

// The least a Qt program does to show a window: one label in a window of the given client size,
// nothing else. startup_bench starts it beside the game.
//
//   bare_label [WIDTH HEIGHT]

#include <QApplication>
#include <QLabel>
#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    if (argc >= 3) {
        window.setFixedSize(std::atoi(argv[1]), std::atoi(argv[2]));
    }
    QLabel label(QStringLiteral("Start"), &window);
    label.move(8, 8);
    window.show();
    return QApplication::exec();
}
