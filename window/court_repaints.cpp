// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "court_repaints.h"

#include "court_painter.h"
#include "layout.h"
#include "refresh_interval.h"
#include "wayland_native.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <ranges>

namespace zorvat::window {
namespace {

// Wayland's compositor tells the window when it wants its next frame (its frame callbacks). Qt
// delivers them as the answers to the window's update requests. Elsewhere Qt has nothing to go
// by and would answer on a timer of its own.
bool compositorGivesFrames() {
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

} // namespace

CourtRepaints::CourtRepaints(QWidget& window, QWidget& seconds, const Playfield& court)
    : QObject(&window), window_(window), seconds_(seconds), court_(court),
      pacedByCompositor_(compositorGivesFrames()), courtRequested_(court),
      courtPainted_(courtRequested_) {
    frameEndTimer_.setObjectName(QStringLiteral("frameEndTimer"));
    frameEndTimer_.setSingleShot(true);
    // The frame end must not come early.
    frameEndTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameEndTimer_, &QTimer::timeout, this, [this] { frameEndCame(); });
}

void CourtRepaints::windowShown() {
    // The answers to the update requests reach the platform's window, not the widget. Installed
    // again, the filter stays one. Where the steady clock paces the paints, no event passes
    // through it.
    if (QWindow* shown = window_.windowHandle(); shown && pacedByCompositor_) {
        shown->installEventFilter(this);
    }
}

void CourtRepaints::courtChanged(const Playfield& before, ChangeBy by) {
    // A shape that the event moved counts from where the last requested paint shows it. A shape
    // that the event left alone adds nothing. So a change wholly outside the window requests no
    // paint. A paddle dragged off the window makes such changes in play: each tick pushes it back
    // into the court, and the next move takes it off again before a requested paint shows it there.
    Playfield from = court_;
    for (const ControlSpec& c : kControls | std::views::filter(isShape)) {
        if (before.*c.body != from.*c.body) {
            from.*c.body = courtRequested_.*c.body;
        }
    }
    if (!shownChange(from).isEmpty()) {
        showChange(by);
    }
}

// The seconds label would repaint itself at once. It waits for the court's next paint instead.
void CourtRepaints::secondsChanging() {
    seconds_.setUpdatesEnabled(false);
}

void CourtRepaints::secondsChanged() {
    showChange(ChangeBy::Timers);
}

void CourtRepaints::secondsAtOnce() {
    seconds_.setUpdatesEnabled(true);
}

// The court may change 200 times a second, and the screen shows some 60 pictures. The timers'
// changes are gathered and painted at the next frame end. The player's are painted at once, with
// what the timers have gathered meanwhile.
void CourtRepaints::showChange(ChangeBy by) {
    if (by == ChangeBy::Player) {
        pacer_.changedByPlayer();
        frameEndTimer_.stop();
        requestPaint();
        return;
    }
    const auto now = clock_();
    switch (pacer_.changed(now, refreshInterval(window_))) {
    case RepaintPacer::Repaint::Now:
        requestPaint();
        break;
    case RepaintPacer::Repaint::AtFrameEnd:
        if (pacedByCompositor_) {
            requestCompositorFrame();
        } else {
            startFrameEndTimer(now);
        }
        break;
    case RepaintPacer::Repaint::Gathered:
        break;
    }
}

// The compositor answers once, however often the window requested. It answers when it wants the
// window's next frame, that is after it has shown the last commit.
void CourtRepaints::requestCompositorFrame() {
    if (QWindow* shown = window_.windowHandle()) {
        compositorFrameRequested_ = true;
        shown->requestUpdate();
    }
}

// Timed from the frame end's exact time, so that the whole milliseconds the timer keeps never add
// up from frame end to frame end.
void CourtRepaints::startFrameEndTimer(Clock::time_point now) {
    frameEndTimer_.start(std::chrono::ceil<std::chrono::milliseconds>(pacer_.due() - now));
}

// Qt's own handling of the answer would repaint the whole window. Only the answers to the
// requests made here are taken; the others keep that handling.
bool CourtRepaints::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::UpdateRequest || watched != window_.windowHandle() ||
        !compositorFrameRequested_) {
        return QObject::eventFilter(watched, event);
    }
    compositorFrameRequested_ = false;
    if (lastFrame_ != nullptr) {
        lastFrame_->exit(1);
    } else {
        // The compositor sends the release of the buffer it showed together with the frame it
        // asks for, but Qt hands the two to the main thread apart, the release at times only
        // after the frame. Handled first, the release lets the paint go into that buffer again,
        // where Qt would otherwise copy the whole window into its other one to paint there.
        handleReadWaylandEvents();
        compositorFrameCame();
    }
    return true;
}

// Qt 6.4 on Wayland destroys a window's pending frame callback on the main thread, while its
// frame thread may be destroying the same callback as the compositor answers: libwayland then
// aborts the program. The answer to an update request comes after Qt's frame thread is done with
// the callback, and with nothing painted since, the window has none left to destroy.
bool CourtRepaints::awaitLastFrame() {
    ending_ = true;
    QWindow* shown = window_.windowHandle();
    if (!pacedByCompositor_ || shown == nullptr || !shown->isVisible()) {
        return true;
    }
    QEventLoop lastFrame;
    lastFrame_ = &lastFrame;
    QTimer::singleShot(kLongestLastFrame, &lastFrame, [&lastFrame] { lastFrame.exit(0); });
    compositorFrameRequested_ = true;
    shown->requestUpdate();
    // The program has ended: the player's input has nothing left to reach.
    const bool came = lastFrame.exec(QEventLoop::ExcludeUserInputEvents) == 1;
    lastFrame_ = nullptr;
    return came;
}

// What was gathered since the last paint is painted before the compositor's frame is over.
void CourtRepaints::compositorFrameCame() {
    const bool changesGoOn = bringUpToDate();
    if (pacer_.compositorFrameCame()) {
        requestPaint(true);
    }
    if (changesGoOn) {
        wantNextFrame();
    }
}

void CourtRepaints::frameEndCame() {
    const bool changesGoOn = bringUpToDate();
    pacer_.frameEnded(refreshInterval(window_));
    requestPaint();
    if (changesGoOn) {
        wantNextFrame();
    }
}

// The ticks' next changes come before the next frame: it is wanted now, and they are gathered for
// it as they come.
void CourtRepaints::wantNextFrame() {
    const auto now = clock_();
    pacer_.changesGoOn(now, refreshInterval(window_));
    if (pacedByCompositor_) {
        requestCompositorFrame();
    } else {
        startFrameEndTimer(now);
    }
}

// Each shape that moved is redrawn in one rectangle, from where the last paint drew it to where
// it is now. A paint requested and not yet made takes in the later changes. So the shape moves on
// in the same rectangle rather than in a second one. `now` paints before returning.
void CourtRepaints::requestPaint(bool now) {
    if (ending_) {
        return;
    }
    const QRegion change = shownChange(courtPainted_);
    courtRequested_ = court_;
    // The seconds counted meanwhile show with this paint.
    seconds_.setUpdatesEnabled(true);
    if (now) {
        window_.repaint(change);
    } else {
        window_.update(change);
    }
}

void CourtRepaints::painting(const QRegion& region) {
    pacer_.painted();
    // A paint that something else requested (the miss message, a new palette) may cover shapes
    // that moved since the last paint requested here. Where it covers them all, the screen now
    // shows the court as it is.
    if ((shownChange(courtRequested_) - region).isEmpty()) {
        courtRequested_ = court_;
    }
    courtPainted_ = courtRequested_;
}

// What of the court's change since `from` lies inside the window.
QRegion CourtRepaints::shownChange(const Playfield& from) const {
    return changedArea(from, court_) & window_.rect();
}

} // namespace zorvat::window
