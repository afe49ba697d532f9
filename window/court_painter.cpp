// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "court_painter.h"

#include "colours.h"
#include "layout.h"
#include "twips.h"

#include <ranges>

namespace zorvat::window {
namespace {

// A default outline is one logical pixel wide and lies inside the shape's bounds.
void paintShape(QPainter& painter, const ControlSpec& shape, const Body& body,
                const QPalette& palette) {
    QRectF area = toPixels(body);
    if (shape.outline == Outline::Default) {
        painter.setPen(QPen(toQColor(kWindowText, palette), 1.0));
        area.adjust(0.5, 0.5, -0.5, -0.5);
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(toQColor(shape.fill, palette));
    if (shape.kind == ControlKind::Circle) {
        painter.drawEllipse(area);
    } else {
        painter.drawRect(area);
    }
}

} // namespace

QRect paintedArea(const Body& body) {
    return paintedArea(toPixels(body));
}

// Antialiased edges reach into the pixels around the bounds.
QRect paintedArea(const QRectF& shape) {
    return shape.toAlignedRect().adjusted(-1, -1, 1, 1);
}

void paintCourt(QPainter& painter, const Playfield& field, const QPalette& palette,
                const QRegion& area) {
    painter.setRenderHint(QPainter::Antialiasing);
    // The shape listed first in the layout lies on top.
    for (const ControlSpec& c : kControls | std::views::reverse | std::views::filter(isShape)) {
        const QRegion shapeArea = area & paintedArea(field.*c.body);
        if (!shapeArea.isEmpty()) {
            // Where the paint's region is several rectangles (the paddle and the ball), the raster
            // engine clips every span of every shape against all of them. Clipped to its own part
            // of the region, mostly one rectangle, a shape gives the same pixels in less time.
            painter.setClipRegion(shapeArea);
            paintShape(painter, c, field.*c.body, palette);
        }
    }
}

QRegion changedArea(const Playfield& before, const Playfield& after) {
    QRegion area;
    for (const ControlSpec& c : kControls | std::views::filter(isShape)) {
        if (before.*c.body != after.*c.body) {
            area += paintedArea(before.*c.body).united(paintedArea(after.*c.body));
        }
    }
    return area;
}

} // namespace zorvat::window
