// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "court_repaints.h"

#include "court_painter.h"
#include "layout.h"
#include "refresh_interval.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <ranges>

namespace zorvat::window {
namespace {

// Wayland's compositor tells the window when it wants its next frame (its frame callbacks); Qt
// delivers them as the window's update requests. Elsewhere Qt has nothing to go by and would
// deliver them on a timer of its own.
bool compositorGivesFrames() {
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

} // namespace

CourtRepaints::CourtRepaints(QWidget& window, QWidget& seconds, const Playfield& court)
    : QObject(&window), window_(window), seconds_(seconds), court_(court),
      pacedByCompositor_(compositorGivesFrames()), paintAsked_(court), painted_(paintAsked_) {
    repaintTimer_.setObjectName(QStringLiteral("repaintTimer"));
    repaintTimer_.setSingleShot(true);
    // The frame's end must not come early.
    repaintTimer_.setTimerType(Qt::PreciseTimer);
    connect(&repaintTimer_, &QTimer::timeout, this, [this] {
        repaintPacer_.frameEnded(screenFrame(window_));
        askForPaint();
    });
}

void CourtRepaints::windowShown() {
    // The window's update requests reach its window, not the widget. Installed again, the
    // filter stays one; where the steady clock paces the paints, no event passes through it.
    if (QWindow* shown = window_.windowHandle(); shown && pacedByCompositor_) {
        shown->installEventFilter(this);
    }
}

void CourtRepaints::courtChanged(const Playfield& before, ChangeBy by) {
    // Each shape the event moved counts from where the last paint asked for shows it. A change
    // wholly outside the window asks for no paint: a paddle dragged off it, and dragged on after
    // a tick pushed it back into the court in a change not shown yet.
    Playfield from = court_;
    for (const ControlSpec& c : kControls | std::views::filter(isShape)) {
        if (before.*c.body != from.*c.body) {
            from.*c.body = paintAsked_.*c.body;
        }
    }
    if (!shownChange(from).isEmpty()) {
        showChange(by);
    }
}

// The seconds label would repaint itself at once; it waits for the frame end like the court.
void CourtRepaints::secondsChanging() {
    seconds_.setUpdatesEnabled(false);
}

// The court may change 200 times a second, the screen shows some 60 frames: the timers' changes
// are gathered and painted at the frame clock's next frame end. The player's are painted at once,
// and so is what the timers have gathered meanwhile.
void CourtRepaints::showChange(ChangeBy by) {
    if (by == ChangeBy::Player) {
        repaintPacer_.changedByPlayer();
        repaintTimer_.stop();
        askForPaint();
        return;
    }
    const auto now = repaintClock_();
    switch (repaintPacer_.changed(now, screenFrame(window_))) {
    case RepaintPacer::Repaint::Now:
        askForPaint();
        break;
    case RepaintPacer::Repaint::AtFrameEnd:
        if (pacedByCompositor_) {
            askForFrame();
            break;
        }
        // Timed from the frame end's exact time, so that the whole milliseconds the timer keeps
        // never add up from frame to frame.
        repaintTimer_.start(
            std::chrono::ceil<std::chrono::milliseconds>(repaintPacer_.due() - now));
        break;
    case RepaintPacer::Repaint::Gathered:
        break;
    }
}

// Each shape that moved is redrawn in one rectangle, from where the last paint drew it to where
// it is now. A paint asked for and not yet made takes in the later changes, so the shape moves
// on in the same rectangle rather than a second one. `now` paints before returning, for the
// compositor's frame that asked for it.
void CourtRepaints::askForPaint(bool now) {
    const QRegion change = shownChange(painted_);
    paintAsked_ = court_;
    // The seconds counted meanwhile show with this paint.
    seconds_.setUpdatesEnabled(true);
    if (now) {
        window_.repaint(change);
    } else {
        window_.update(change);
    }
}

// The compositor answers once, however often it was asked: when it wants the window's next
// frame, that is after it showed the last commit.
void CourtRepaints::askForFrame() {
    if (QWindow* shown = window_.windowHandle()) {
        frameAsked_ = true;
        shown->requestUpdate();
    }
}

// The compositor answers a paint of the ticks: what was gathered since is painted at once. Qt's
// own handling of the request would repaint the whole window; requests the game did not make
// keep it.
bool CourtRepaints::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::UpdateRequest || watched != window_.windowHandle() ||
        !frameAsked_) {
        return QObject::eventFilter(watched, event);
    }
    frameAsked_ = false;
    if (repaintPacer_.frameAsked()) {
        askForPaint(true);
    }
    return true;
}

void CourtRepaints::painting(const QRegion& region) {
    repaintPacer_.painted();
    // A paint that something else asked for (the miss message, a new palette) may cover
    // shapes that moved since the last paint the window asked for. Where it covers them all,
    // the screen now shows the court as it is.
    if ((shownChange(paintAsked_) - region).isEmpty()) {
        paintAsked_ = court_;
    }
    painted_ = paintAsked_;
}

// What of the court's change since `from` lies inside the window.
QRegion CourtRepaints::shownChange(const Playfield& from) const {
    return changedArea(from, court_) & window_.rect();
}

} // namespace zorvat::window
