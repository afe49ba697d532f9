// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <optional>

namespace zorvat::window {

// When a change of the court is painted. A change that comes a frame or more after the last paint
// is painted at once; changes within a frame of it wait for that frame's end and are painted
// together. So a lone pointer move shows at once, and 200 ticks a second paint at most once a
// frame. The caller gives the time.
class RepaintPacer {
public:
    using Clock = std::chrono::steady_clock;

    enum class Repaint {
        Now,        // ask for the paint now (it may join one asked for and not yet made)
        AtFrameEnd, // gather the change and ask for the paint at due()
        Gathered,   // gather the change: a paint at the frame's end is already due
    };

    Repaint changed(Clock::time_point now, Clock::duration frame);
    // The end of the frame that gathered changes wait for.
    Clock::time_point due() const { return due_; }
    // The gathered changes' frame has ended: their paint is being asked for.
    void frameEnded();
    // The window was painted, whatever asked for it.
    void painted(Clock::time_point now);

private:
    std::optional<Clock::time_point> lastPaint_;
    Clock::time_point due_;
    bool asked_ = false;
    bool gathering_ = false;
};

} // namespace zorvat::window
