// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "score_box.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace zorvat::window {
namespace {

constexpr qreal kCaptionIndent = 8;
constexpr qreal kCaptionGap = 2; // line left out on either side of the caption

// A one-pixel outline drawn with filled rectangles, so that at any device-pixel ratio its four
// sides tile without gaps or blur.
void outline(QPainter& painter, const QRectF& box, const QColor& colour) {
    painter.fillRect(QRectF(box.left(), box.top(), box.width(), 1), colour);
    painter.fillRect(QRectF(box.left(), box.bottom() - 1, box.width(), 1), colour);
    painter.fillRect(QRectF(box.left(), box.top(), 1, box.height()), colour);
    painter.fillRect(QRectF(box.right() - 1, box.top(), 1, box.height()), colour);
}

// A groove: a dark outline with a light one a pixel to its lower right.
void etchedBox(QPainter& painter, const QRectF& box, const QPalette& palette) {
    const QRectF inner = box.adjusted(0, 0, -1, -1);
    outline(painter, inner.translated(1, 1), palette.color(QPalette::Light));
    outline(painter, inner, palette.color(QPalette::Dark));
}

} // namespace

ScoreBox::ScoreBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::NoFocus);
}

void ScoreBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetricsF metrics(font());
    // The groove's two lines lie either side of the middle of the caption's capitals, on whole
    // pixels.
    const qreal grooveTop = qRound(metrics.ascent() - metrics.capHeight() / 2) - 1;
    const QRectF caption(kCaptionIndent, 0, metrics.horizontalAdvance(title()), metrics.height());

    painter.save();
    if (!title().isEmpty()) {
        const QRectF behindCaption = caption.adjusted(-kCaptionGap, 0, kCaptionGap, 0);
        painter.setClipRegion(QRegion(rect()) - behindCaption.toAlignedRect());
    }
    etchedBox(painter, QRectF(rect()).adjusted(0, grooveTop, 0, 0), palette());
    painter.restore();

    style()->drawItemText(&painter, caption.toAlignedRect(), Qt::AlignLeft | Qt::AlignTop,
                          palette(), isEnabled(), title(), QPalette::WindowText);
}

void ScoreBox::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void ScoreBox::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void ScoreBox::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

} // namespace zorvat::window
