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

// The pixels a shape's painting touches, its antialiased edges included; the shape in twips or
// in pixels.
QRect paintedArea(const Body& body);
QRect paintedArea(const QRectF& shape);

// What must be redrawn after the court changed from `before` to `after`: for each shape that
// moved, one rectangle that holds where it was and where it is.
QRegion changedArea(const Playfield& before, const Playfield& after);

} // namespace zorvat::window
