// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "layout.h"

#include <QColor>
#include <QPalette>
#include <optional>

namespace zorvat::window {

// The palette role that stands for a system colour; none for a plain colour.
std::optional<QPalette::ColorRole> systemColourRole(Colour colour);

// A layout colour as Qt draws it; system colours come from the palette.
QColor toQColor(Colour colour, const QPalette& palette);

} // namespace zorvat::window
