// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "playfield.h"

#include <QPointF>
#include <QRect>
#include <QRectF>

// The one place where twips meet logical pixels: 1440 twips an inch at 96 logical dots an inch.
// Qt's device-pixel ratio takes it from there to the screen.
namespace zorvat::window {

inline constexpr double kTwipsPerPixel = 15;

constexpr double toPixels(double twips) {
    return twips / kTwipsPerPixel;
}

constexpr double toTwips(double pixels) {
    return pixels * kTwipsPerPixel;
}

inline QRectF toPixels(const Body& b) {
    return {toPixels(b.Left), toPixels(b.Top), toPixels(b.Width), toPixels(b.Height)};
}

// Widgets sit on whole pixels; the layout's controls all measure whole pixels anyway.
inline QRect toWidgetGeometry(const Body& b) {
    return toPixels(b).toRect();
}

inline QPointF toTwips(QPointF pixels) {
    return pixels * kTwipsPerPixel;
}

} // namespace zorvat::window
