// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "court_repaints.h"
#include "key_commands.h"
#include "play_steps.h"
#include "window_adapter.h"

#include <QWidget>
#include <cstdint>

namespace zorvat::window {

struct QtTitleBar;

// The window's outer width in twips: the client area's width and both side borders, as wide as
// the window system reports them (45 twips each where it reports none), less the room for
// shadows that Qt's own title bar, `ownTitleBar`, counts in them.
float outerWidth(int bordersInPixels, const QtTitleBar* ownTitleBar);

// The game's window: builds itself from the layout, draws the court and routes the toolkit's
// events to the event procedures.
class FrmZorvat : public QWidget {
    Q_OBJECT

public:
    explicit FrmZorvat(QWidget* parent = nullptr);

    // The window as the rules see it: it owns the game.
    WindowAdapter& adapter() { return adapter_; }

    // What of the court the window repaints, and when.
    CourtRepaints& repaints() { return repaints_; }
    // The steps of play, computed when they are needed.
    PlaySteps& steps() { return steps_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    using ChangeBy = CourtRepaints::ChangeBy;

    template <class Procedure> void route(Procedure&& procedure, ChangeBy by) noexcept;

    void connectEvents();
    void onTimer1();
    void onClock();
    // Before an event and before a frame: every step due runs first.
    void catchUp();
    bool mayStep() const;
    template <class Handler> void afterSteps(Handler&& handler);
    // Exposed on the screen, where frames can come.
    bool isShown() const;
    void wakeForSteps(bool frameComing);
    void runCommand(KeyCommand command);
    void finish();
    bool isGrab() const;
    void updateOuterWidth();

    WindowControls controls_;
    WindowAdapter adapter_;
    CourtRepaints repaints_;
    PlaySteps steps_;
    // The arrow keys' step that the last tick applied.
    std::int16_t keyStepApplied_ = 0;
};

} // namespace zorvat::window
