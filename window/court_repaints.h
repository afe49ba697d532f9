// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "playfield.h"
#include "repaint_pacer.h"

#include <QObject>
#include <QRegion>
#include <QTimer>
#include <functional>

class QWidget;

namespace zorvat::window {

// When and what of the court the window repaints: the court's changes are painted at once or at
// the frame clock's pace, each shape from where the last paint drew it.
class CourtRepaints : public QObject {
    Q_OBJECT

public:
    // The player's changes are painted at once; those of the timers at the frame clock's pace.
    enum class ChangeBy { Player, Timers };

    // `window` shows `court`; `seconds` is its label of the seconds counted.
    CourtRepaints(QWidget& window, QWidget& seconds, const Playfield& court);

    // Where the repaints' pacing reads the time; a test drives it by hand.
    void setRepaintClock(std::function<RepaintPacer::Clock::time_point()> clock) {
        repaintClock_ = std::move(clock);
    }
    // Whether the compositor's requests for frames pace the repaints, rather than the steady
    // clock; chosen by the platform, which a test may override before the window is shown.
    void setPacedByCompositor(bool paced) { pacedByCompositor_ = paced; }

    // The window is shown, and so has a window of the platform's.
    void windowShown();
    // An event procedure changed the court from `before`.
    void courtChanged(const Playfield& before, ChangeBy by);
    // The seconds label is about to change.
    void secondsChanging();
    void showChange(ChangeBy by);
    // The window paints `region` on the screen.
    void painting(const QRegion& region);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void askForPaint(bool now = false);
    void askForFrame();
    QRegion shownChange(const Playfield& from) const;

    QWidget& window_;
    QWidget& seconds_;
    const Playfield& court_;
    RepaintPacer repaintPacer_;
    std::function<RepaintPacer::Clock::time_point()> repaintClock_ = RepaintPacer::Clock::now;
    QTimer repaintTimer_{this};
    bool pacedByCompositor_;
    // The window's update request is ours: the ticks' gathered changes asked for it.
    bool frameAsked_ = false;
    // The court as the paint last asked for will show it.
    Playfield paintAsked_;
    // The court as the screen shows it, since the last paint made. The next paint redraws each
    // shape that moved from where this has it to where it is now.
    Playfield painted_;
};

} // namespace zorvat::window
