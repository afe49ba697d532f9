// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "repaint_pacer.h"

namespace zorvat::window {

RepaintPacer::Repaint RepaintPacer::changed(Clock::time_point now, Clock::duration frame) {
    if (gathering_) {
        return Repaint::Gathered;
    }
    if (asked_ || !lastPaint_ || now - *lastPaint_ >= frame) {
        asked_ = true;
        return Repaint::Now;
    }
    gathering_ = true;
    due_ = *lastPaint_ + frame;
    return Repaint::AtFrameEnd;
}

void RepaintPacer::frameEnded() {
    gathering_ = false;
    asked_ = true;
}

void RepaintPacer::painted(Clock::time_point now) {
    lastPaint_ = now;
    asked_ = false;
}

} // namespace zorvat::window
