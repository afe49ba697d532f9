// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <map>
#include <string>

namespace zorvat::window::testing {

// How a child process ended, and what it wrote to standard error.
struct ChildEnd {
    int exitCode = -1; // -1 when a signal ended it
    int signal = 0;    // the signal that ended it, 0 when it exited
    std::string stderrText;
};

// Cases that must end their process, by name: each runs in a child of its own.
using ChildCases = std::map<std::string, std::function<void()>>;

// Runs this test program afresh in a child process, in which runChildCaseIfAsked runs the named
// case, and waits for it to end.
ChildEnd runInChild(const std::string& caseName);

// First thing in the test program's main: in a child that runInChild started, runs its case and
// ends the process (status 0 if the case returns, 98 if no case has its name).
void runChildCaseIfAsked(const ChildCases& cases);

} // namespace zorvat::window::testing
