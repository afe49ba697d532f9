// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <optional>

namespace zorvat::window {

// When a change of the window is painted. The ticks and the clock change it 200 times a second;
// their changes are gathered and painted at the frame ends of a steady clock, one frame after the
// other, however late or early the paints themselves come. Where the compositor says when it
// wants the window's next frame, its requests take the place of the clock's frame ends. The
// player's changes are painted at once, with whatever was gathered, and leave the clock alone.
// The caller gives the time.
class RepaintPacer {
public:
    using Clock = std::chrono::steady_clock;

    enum class Repaint {
        Now,        // ask for the paint now (it may join one asked for and not yet made)
        AtFrameEnd, // gather the change and ask for the paint at the next frame end
        Gathered,   // gather the change: a paint at the frame's end is already due
    };

    // A change from the ticks or the clock.
    Repaint changed(Clock::time_point now, Clock::duration frame);
    // The steady clock's frame end that gathered changes wait for.
    Clock::time_point due() const { return due_; }
    // The frame end's timer has run out: the gathered changes' paint is being asked for.
    void frameEnded(Clock::duration frame);
    // The compositor asks for the next frame. Whether changes were gathered for it; if so,
    // their paint is being asked for.
    bool frameAsked();
    // The player changed the window: the paint asked for now takes in the gathered changes too.
    void changedByPlayer();
    // The window was painted, whatever asked for it.
    void painted() { asked_ = false; }

private:
    // The next frame end of the clock's rhythm.
    Clock::time_point due_;
    // None before the first change.
    std::optional<Clock::time_point> lastChange_;
    bool asked_ = false;
    bool gathering_ = false;
};

} // namespace zorvat::window
