// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "key_commands.h"
#include "repaint_pacer.h"
#include "window_adapter.h"

#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace zorvat::window {

// The window's outer width in twips: the client area's width and both side borders, as wide as
// the window system reports them (45 twips each where it reports none).
float outerWidth(int bordersInPixels);

// The game's window: builds itself from the layout, draws the court and routes the toolkit's
// events to the event procedures.
class FrmZorvat : public QWidget {
    Q_OBJECT

public:
    explicit FrmZorvat(QWidget* parent = nullptr);

    // The window as the rules see it: it owns the game.
    WindowAdapter& adapter() { return adapter_; }

    // Where the repaints' pacing reads the time; a test drives it by hand.
    void setRepaintClock(std::function<RepaintPacer::Clock::time_point()> clock) {
        repaintClock_ = std::move(clock);
    }
    // Whether the compositor's requests for frames pace the repaints, rather than the steady
    // clock; chosen by the platform, which a test may override before the window is shown.
    void setPacedByCompositor(bool paced) { pacedByCompositor_ = paced; }

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The player's changes are painted at once; those of the timers at the frame clock's pace.
    enum class ChangeBy { Player, Timers };

    template <class Procedure> void route(Procedure&& procedure, ChangeBy by) noexcept;

    void connectEvents();
    void onTimer1();
    void onClock();
    void runCommand(KeyCommand command);
    void showChange(ChangeBy by);
    void askForPaint(bool now = false);
    void askForFrame();
    QRegion shownChange(const Playfield& from) const;
    bool isGrab() const;
    void updateOuterWidth();

    WindowControls controls_;
    WindowAdapter adapter_;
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
    // The arrow keys' step that the last tick applied.
    std::int16_t keyStepApplied_ = 0;
};

} // namespace zorvat::window
