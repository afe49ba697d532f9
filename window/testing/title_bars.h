// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "title_bar_fit.h"

#include <QString>

namespace zorvat::window::testing {

// Qt's own title bar of that name; null for an empty or unknown name.
const QtTitleBar* qtTitleBarNamed(const QString& name);

} // namespace zorvat::window::testing
