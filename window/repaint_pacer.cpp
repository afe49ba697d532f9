// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "repaint_pacer.h"

namespace zorvat::window {
namespace {

// Changes that pause this long have stopped, and the clock with them: the next change is painted
// at once and starts it anew. Two frames, so that the 5 ms ticks keep it going on any screen.
constexpr int kIdleFrames = 2;

} // namespace

RepaintPacer::Repaint RepaintPacer::changed(Clock::time_point now, Clock::duration frame) {
    const bool idle = !lastChange_ || now - *lastChange_ >= kIdleFrames * frame;
    lastChange_ = now;
    if (gathering_) {
        return Repaint::Gathered;
    }
    if (idle) {
        due_ = now + frame;
        asked_ = true;
        return Repaint::Now;
    }
    if (asked_) {
        return Repaint::Now;
    }
    // Frame ends that passed with nothing to paint are skipped.
    if (due_ <= now) {
        due_ += frame * ((now - due_) / frame + 1);
    }
    gathering_ = true;
    return Repaint::AtFrameEnd;
}

// Whether its timer ran out a little early or late, this was the frame end at due_: the next
// falls due a frame after it.
void RepaintPacer::frameEnded(Clock::duration frame) {
    gathering_ = false;
    asked_ = true;
    due_ += frame;
}

bool RepaintPacer::frameAsked() {
    if (!gathering_) {
        return false;
    }
    gathering_ = false;
    asked_ = true;
    return true;
}

void RepaintPacer::changedByPlayer() {
    gathering_ = false;
    asked_ = true;
}

} // namespace zorvat::window
