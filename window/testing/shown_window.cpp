// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "shown_window.h"

#include <QTest>

namespace zorvat::window::testing {

ShownWindow::ShownWindow(StepTime steps) {
    if (steps == StepTime::Held) {
        window.steps().setClock([this] { return heldTime; });
    }
    window.show();
    exposed = QTest::qWaitForWindowExposed(&window);
}

} // namespace zorvat::window::testing
