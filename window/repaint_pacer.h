// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <optional>

namespace zorvat::window {

// When a change of the window is painted. The ticks and the clock change it 200 times a second.
// Their changes are gathered and painted at the frame ends: a steady clock's, one refresh interval
// after the other, however late or early the paints themselves come. Where the compositor says
// when it wants the window's next frame, its frames take the place of the frame ends. The player's
// changes are painted at once, with whatever was gathered, and leave the clock alone. The caller
// gives the time.
class RepaintPacer {
public:
    using Clock = std::chrono::steady_clock;

    enum class Repaint {
        Now,        // request the paint now (it may join one requested and not yet made)
        AtFrameEnd, // gather the change and request the paint at the next frame end
        Gathered,   // gather the change: a paint at the next frame end is already due
    };

    // A change from the ticks or the clock, on a screen of that refresh interval.
    Repaint changed(Clock::time_point now, Clock::duration refreshInterval);
    // The steady clock's frame end that gathered changes wait for.
    Clock::time_point due() const { return due_; }
    // The frame end's timer has run out: the caller requests the gathered changes' paint.
    void frameEnded(Clock::duration refreshInterval);
    // The compositor's frame came. Returns whether changes were gathered for it. If they were,
    // the caller requests their paint.
    bool compositorFrameCame();
    // The ticks go on changing the window at every frame: the frame after this one is wanted
    // as if a change were gathered for it (the caller asks for it), and a change before this
    // frame's paint still joins that paint.
    void changesGoOn(Clock::time_point now, Clock::duration refreshInterval);
    // The player changed the window: the paint requested now takes in the gathered changes too.
    void changedByPlayer();
    // The window was painted, whatever requested it.
    void painted() { paintRequested_ = false; }

private:
    // The next frame end of the clock's rhythm.
    Clock::time_point due_;
    // None before the first change.
    std::optional<Clock::time_point> lastChange_;
    // A paint is requested and not yet made: the next change joins it.
    bool paintRequested_ = false;
    // Changes wait for the next frame end or the compositor's next frame.
    bool gathering_ = false;
};

} // namespace zorvat::window
