// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "progress.h"

#include "measure.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace zorvat::bench {
namespace {

double secondsNow() {
    return milliseconds(Clock::now().time_since_epoch()) / 1000;
}

// The carriage return goes back to column 0 and the escape sequence erases from there to the
// line's end, so shorter text leaves no tail of a longer one.
void wipeLine() {
    std::fputs("\r\033[K", stderr);
}

} // namespace

bool Progress::shown() {
    // Asked once per process; later calls reuse the answer.
    static const bool terminal = isatty(STDERR_FILENO) == 1;
    return terminal;
}

// At least one step, since at() divides by the count. The line appears at once, at 0%.
Progress::Progress(std::string phase, int steps)
    : phase_(std::move(phase)), steps_(std::max(1, steps)), startSeconds_(secondsNow()) {
    at(0);
}

Progress::~Progress() {
    clear();
}

void Progress::clear() {
    // Nothing drawn means nothing to wipe, which keeps escape codes out of redirected output.
    if (drawn_) {
        wipeLine();
        std::fflush(stderr);
        drawn_ = false;
    }
}

void Progress::at(int done) {
    if (!shown()) {
        return;
    }
    // The report lines already printed come first.
    std::fflush(stdout);
    wipeLine();
    std::fprintf(stderr, "%s: %d of %d (%d%%, %.0f s)", phase_.c_str(), done, steps_,
                 100 * done / steps_, secondsNow() - startSeconds_);
    std::fflush(stderr);
    drawn_ = true;
}

void runFor(int milliseconds, const std::string& phase) {
    // Rounded up so that a partial second gets its own slice: 2500 ms gives 3 slices of 1000, 1000
    // and 500 ms.
    const int seconds = (milliseconds + 999) / 1000;
    Progress progress(phase + ", seconds", seconds);
    for (int done = 0; done < seconds; ++done) {
        runFor(std::min(1000, milliseconds - done * 1000));
        progress.at(done + 1);
    }
}

} // namespace zorvat::bench
