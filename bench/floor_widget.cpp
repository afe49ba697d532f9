// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "floor_widget.h"

#include "court_painter.h"
#include "playfield.h"
#include "refresh_interval.h"
#include "twips.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

namespace zorvat::bench {
namespace {

using window::paintedArea;
using window::toPixels;

void paintShape(QPainter& painter, const QRectF& shape, const QRegion& area, const QColor& fill,
                bool round) {
    if (!area.intersects(paintedArea(shape))) {
        return;
    }
    painter.setPen(QPen(Qt::black, 1.0));
    painter.setBrush(fill);
    const QRectF inside = shape.adjusted(0.5, 0.5, -0.5, -0.5);
    round ? painter.drawEllipse(inside) : painter.drawRect(inside);
}

} // namespace

FloorWidget::FloorWidget(Pacing pacing)
    : pacing_(pacing), ball_(toPixels(startingCourt().ball)),
      paddle_(toPixels(startingCourt().Paddle)), topWall_(toPixels(startingCourt().topwall)),
      bottomWall_(toPixels(startingCourt().bottomwall)),
      endWall_(toPixels(startingCourt().endwall)), ballShown_(ball_),
      // The game's serve: 100 twips a tick across; a little up and down so that it does not
      // keep to one line.
      dx_(toPixels(100)), dy_(toPixels(20)) {
    setFixedSize(592, 526);
    setMouseTracking(true);
    tick_.setTimerType(Qt::PreciseTimer);
    tick_.setInterval(5);
    connect(&tick_, &QTimer::timeout, this, [this] { step(); });
    frameEnd_.setSingleShot(true);
    frameEnd_.setTimerType(Qt::PreciseTimer);
    connect(&frameEnd_, &QTimer::timeout, this, [this] { frameEnded(); });
}

void FloorWidget::start() {
    tick_.start();
    if (pacing_ == Pacing::UpdateRequest) {
        // The window exists once the widget is shown.
        windowHandle()->installEventFilter(this);
        windowHandle()->requestUpdate();
        return;
    }
    frame_ = window::refreshInterval(*this);
    due_ = Clock::now() + frame_;
    armFrameEnd();
}

void FloorWidget::stop() {
    tick_.stop();
    frameEnd_.stop();
    if (pacing_ == Pacing::UpdateRequest) {
        windowHandle()->removeEventFilter(this);
    }
}

// The window's own handling would repaint the whole widget; the floor paints only the ball.
bool FloorWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::UpdateRequest) {
        paintOnUpdateRequest();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Paints the ball's ticks at once and asks for the next frame; a request with no tick since
// the last paint only asks again.
void FloorWidget::paintOnUpdateRequest() {
    if (ball_ != ballShown_) {
        repaint(paintedArea(ballShown_).united(paintedArea(ball_)));
    }
    windowHandle()->requestUpdate();
}

void FloorWidget::mouseMoveEvent(QMouseEvent* event) {
    const QRect before = paintedArea(paddle_);
    paddle_.moveTop(event->position().y() - paddle_.height() / 2);
    update(QRegion(before) + paintedArea(paddle_));
    if (ballWithPointer_ && playing() && ball_ != ballShown_) {
        updateBall();
        painting_ = true;
    }
}

void FloorWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRegion& area = event->region();
    // A paint for the paddle alone leaves the ball where it was shown.
    if ((area & paintedArea(ball_)) == QRegion(paintedArea(ball_))) {
        ballShown_ = ball_;
        painting_ = false;
    }
    paintShape(painter, ball_, area, Qt::white, true);
    paintShape(painter, paddle_, area, Qt::red, false);
    for (const QRectF& wall : {topWall_, bottomWall_, endWall_}) {
        paintShape(painter, wall, area, Qt::darkGray, false);
    }
}

void FloorWidget::step() {
    ball_.translate(dx_, dy_);
    if (ball_.left() < paddle_.right() || ball_.right() > endWall_.left()) {
        dx_ = -dx_;
    }
    if (ball_.top() < topWall_.bottom() || ball_.bottom() > bottomWall_.top()) {
        dy_ = -dy_;
    }
    // A tick between a frame's end and its paint is painted with it.
    if (painting_) {
        updateBall();
    }
}

void FloorWidget::updateBall() {
    update(paintedArea(ballShown_).united(paintedArea(ball_)));
}

// Each frame end falls due one frame after the one before, not one frame after the last paint,
// and the timer's whole milliseconds are rounded up so that it never comes early.
void FloorWidget::frameEnded() {
    if (ball_ != ballShown_) {
        updateBall();
        painting_ = true;
    }
    const auto now = Clock::now();
    while (due_ <= now) {
        due_ += frame_;
    }
    armFrameEnd();
}

void FloorWidget::armFrameEnd() {
    frameEnd_.start(std::chrono::ceil<std::chrono::milliseconds>(due_ - Clock::now()));
}

} // namespace zorvat::bench
