// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "playfield.h"

#include <QPainter>
#include <QPalette>
#include <QRegion>

// Draws the court's shapes where the rules last put them, at their exact (sub-pixel) positions.
namespace zorvat::window {

// Shapes that lie wholly outside `area` are left out.
void paintCourt(QPainter& painter, const Playfield& field, const QPalette& palette,
                const QRegion& area);

// What must be redrawn after the court changed from `before` to `after`.
QRegion changedArea(const Playfield& before, const Playfield& after);

} // namespace zorvat::window
