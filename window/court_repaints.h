// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "playfield.h"
#include "repaint_pacer.h"

#include <QEventLoop>
#include <QObject>
#include <QRegion>
#include <QTimer>
#include <chrono>
#include <functional>

class QWidget;

namespace zorvat::window {

// What of the court the window repaints, and when. The window tells it what changed. It turns
// each change into a paint: at once, at the steady clock's frame end, or on the compositor's
// frame. Each paint redraws a shape from where the last paint drew it to where it is now.
class CourtRepaints : public QObject {
    Q_OBJECT

public:
    using Clock = RepaintPacer::Clock;

    // The player's changes are painted at once; those of the timers at the frame ends' pace.
    enum class ChangeBy { Player, Timers };

    // `window` shows `court`; `seconds` is its label of the seconds counted.
    CourtRepaints(QWidget& window, QWidget& seconds, const Playfield& court);

    // Where the pacing reads the time; a test drives it by hand.
    void setClock(std::function<Clock::time_point()> clock) { clock_ = std::move(clock); }
    // Whether the compositor's frames pace the repaints, rather than the steady clock's frame
    // ends. The platform chooses; a test may choose before the window is shown.
    void setPacedByCompositor(bool paced) { pacedByCompositor_ = paced; }

    // The window is shown, and so has a window of the platform's.
    void windowShown();
    // An event procedure changed the court from `before`.
    void courtChanged(const Playfield& before, ChangeBy by);
    // The clock's procedure is about to change the seconds label, and has changed it.
    void secondsChanging();
    void secondsChanged();
    // While the miss message is open, the label paints each second itself: the message may have
    // opened inside a frame, whose paint is made only once it is closed.
    void secondsAtOnce();
    // The window paints `region` on the screen (not into a grab of its own).
    void painting(const QRegion& region);

    // Called when a frame comes, before its paint is requested: the window brings the court up
    // to date. It returns whether the ticks go on changing the court, so that the next frame is
    // wanted at once, with no tick to ask for it.
    void setFrameCame(std::function<bool()> frameCame) { frameCame_ = std::move(frameCame); }
    // A frame is wanted: the frame end's timer runs, or the compositor was asked and has not
    // answered yet.
    bool frameWanted() const { return frameEndTimer_.isActive() || compositorFrameRequested_; }

    // The window is about to go with the program, and nothing more is painted. Where the
    // compositor paces the paints, this returns once it has answered the last commit, or after
    // kLongestLastFrame if it holds its frames: whether the answer came.
    bool awaitLastFrame();
    // Qt's own wait for a frame before it deems the window hidden.
    static constexpr std::chrono::milliseconds kLongestLastFrame{100};

protected:
    // Takes the answers to the window's compositor frame requests.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showChange(ChangeBy by);
    // A frame is wanted for the gathered changes: the compositor's, or the steady clock's.
    void requestCompositorFrame();
    void startFrameEndTimer(Clock::time_point now);
    // The wanted frame came: the compositor's, or the steady clock's frame end.
    void compositorFrameCame();
    void frameEndCame();
    void requestPaint(bool now = false);
    // The court is brought up to date for the frame that came; whether its changes go on.
    bool bringUpToDate() const { return frameCame_ && frameCame_(); }
    void wantNextFrame();
    QRegion shownChange(const Playfield& from) const;

    QWidget& window_;
    QWidget& seconds_;
    const Playfield& court_;
    RepaintPacer pacer_;
    std::function<Clock::time_point()> clock_ = Clock::now;
    std::function<bool()> frameCame_;
    QTimer frameEndTimer_{this};
    bool pacedByCompositor_;
    // The window's pending update request is ours: the gathered changes made it.
    bool compositorFrameRequested_ = false;
    bool ending_ = false;
    // Runs while the last frame is awaited.
    QEventLoop* lastFrame_ = nullptr;
    // The court as the last requested paint will show it.
    Playfield courtRequested_;
    // The court as the screen shows it, since the last paint made. The next paint redraws each
    // shape that moved from where this has it to where it is now.
    Playfield courtPainted_;
};

} // namespace zorvat::window
