// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "title_bars.h"

namespace zorvat::window::testing {

const QtTitleBar* qtTitleBarNamed(const QString& name) {
    for (const QtTitleBar& bar : qtTitleBars()) {
        if (name == QLatin1String(bar.name)) {
            return &bar;
        }
    }
    return nullptr;
}

} // namespace zorvat::window::testing
