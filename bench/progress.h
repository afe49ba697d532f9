// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace zorvat::bench {

// Which phase a long benchmark is in and how far along, on one line of the terminal that it
// rewrites in place. Shown only when standard error is a terminal; otherwise nothing is written,
// so redirected output stays as it was. The line is wiped before the next report line, and no
// timer of its own is armed: the phases call it at their steps.
class Progress {
public:
    explicit Progress(std::string phase, int steps);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // Step `done` of the phase's steps is over.
    void at(int done);
    // Wipes the line before a report line is printed; the next step shows it again, and the
    // destructor wipes it at the end.
    void clear();

    static bool shown();

private:
    std::string phase_;
    int steps_;
    double startSeconds_;
    bool drawn_ = false;
};

// Runs the event loop for the given time, in slices of a second that report how far it is.
void runFor(int milliseconds, const std::string& phase);

} // namespace zorvat::bench
