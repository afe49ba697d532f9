// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "measure.h"

#include <QRectF>
#include <QTimer>
#include <QWidget>

namespace zorvat::bench {

// The toolkit's floor for the game window: a bare widget that does the same visible work with as
// little else as Qt allows. It draws the game's court as it stands at the start. While playing, a
// 5 ms precise timer moves a ball-sized circle, and it is painted once a frame, each paint the
// bounding rectangle of where it was painted and where it is. A pointer move puts the paddle's
// middle on the pointer and is painted at once.
class FloorWidget : public QWidget {
public:
    // What ends a frame: a steady clock at the screen's rate, or the window's update requests,
    // which the platform may hold until the compositor asks for a frame (a Wayland frame
    // callback).
    enum class Pacing { FrameClock, UpdateRequest };

    explicit FloorWidget(Pacing pacing = Pacing::FrameClock);

    void start();
    void stop();
    // Paints the ball's ticks so far with each pointer move too, as the game does (a check of
    // what that costs; off unless told).
    void setBallWithPointer(bool on) { ballWithPointer_ = on; }
    bool playing() const { return tick_.isActive(); }

    const QTimer& tickTimer() const { return tick_; }
    QRectF ball() const { return ball_; }
    QRectF paddle() const { return paddle_; }
    double ballStep() const { return dy_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void step();
    void frameEnded();
    void armFrameEnd();
    void updateBall();
    void paintOnUpdateRequest();

    Pacing pacing_;
    QTimer tick_, frameEnd_;
    Clock::duration frame_{};
    Clock::time_point due_;
    QRectF ball_, paddle_, topWall_, bottomWall_, endWall_;
    // Where the ball was last painted, and whether a paint of it is asked for and not yet made.
    QRectF ballShown_;
    bool painting_ = false;
    bool ballWithPointer_ = false;
    double dx_, dy_;
};

} // namespace zorvat::bench
