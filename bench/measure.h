// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <vector>

// What the window benchmarks measure with.
namespace zorvat::bench {

using Clock = std::chrono::steady_clock;

// Processor time of the whole process so far, user plus system, in seconds.
double cpuSeconds();

// What the whole process has used so far.
struct ProcessUse {
    double userSeconds = 0;
    double systemSeconds = 0;
    // Voluntary context switches: how often it waited, for a timer or an event, and woke.
    long wakeups = 0;
};
ProcessUse processUse();

double milliseconds(Clock::duration d);
double millisecondsSince(Clock::time_point start);

// Runs the event loop for the given time.
void runFor(int milliseconds);

// The value at fraction p (0 to 1) of the sorted values; 0 for none.
double percentile(std::vector<double> values, double p);

} // namespace zorvat::bench
