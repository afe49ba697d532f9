// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "repaint_pacer.h"

namespace zorvat::window {
namespace {

// Changes that pause this long have stopped, and the clock with them. The next change is painted
// at once and starts the clock anew. A refresh interval is at least 5 ms, so the 5 ms ticks never
// pause for two.
constexpr int kIdleIntervals = 2;

} // namespace

RepaintPacer::Repaint RepaintPacer::changed(Clock::time_point now,
                                            Clock::duration refreshInterval) {
    const bool idle = !lastChange_ || now - *lastChange_ >= kIdleIntervals * refreshInterval;
    lastChange_ = now;
    // Gathering for the next frame end while this frame's paint is still to be made (the
    // changes go on), the change joins that paint.
    if (gathering_) {
        return paintRequested_ ? Repaint::Now : Repaint::Gathered;
    }
    if (idle) {
        due_ = now + refreshInterval;
        paintRequested_ = true;
        return Repaint::Now;
    }
    if (paintRequested_) {
        return Repaint::Now;
    }
    // Frame ends that passed with nothing to paint are skipped.
    if (due_ <= now) {
        due_ += refreshInterval * ((now - due_) / refreshInterval + 1);
    }
    gathering_ = true;
    return Repaint::AtFrameEnd;
}

// The changes go on at every frame: the next frame end is wanted already, as if a change had been
// gathered for it.
void RepaintPacer::changesGoOn(Clock::time_point now, Clock::duration refreshInterval) {
    lastChange_ = now;
    if (due_ <= now) {
        due_ += refreshInterval * ((now - due_) / refreshInterval + 1);
    }
    gathering_ = true;
}

// The timer may run out a little early or late; either way this was the frame end at due_. The
// next falls due a refresh interval after it.
void RepaintPacer::frameEnded(Clock::duration refreshInterval) {
    gathering_ = false;
    paintRequested_ = true;
    due_ += refreshInterval;
}

bool RepaintPacer::compositorFrameCame() {
    if (!gathering_) {
        return false;
    }
    gathering_ = false;
    paintRequested_ = true;
    return true;
}

void RepaintPacer::changedByPlayer() {
    gathering_ = false;
    paintRequested_ = true;
}

} // namespace zorvat::window
