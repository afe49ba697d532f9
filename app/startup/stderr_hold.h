// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string>

namespace zorvat::app {

// Holds back what anything in the process writes to standard error, file descriptor 2 included,
// until the program knows whether its window could open. Then it is either passed on as it came
// or dropped in favour of the one line that says why the game cannot start. libxcb, for one,
// writes an X server's refusal straight to descriptor 2, out of Qt's reach.
//
// Nothing held is lost if the process ends meanwhile. A crash signal (SIGSEGV, SIGBUS, SIGILL,
// SIGFPE, SIGABRT), a sanitizer's report, or SIGTERM, SIGINT or SIGHUP sent to end a start-up
// that hangs first writes out what was held; then the process ends by that same signal, as it
// would have without the hold. Only SIGKILL, which no process can catch, leaves it unwritten.
//
// A closed standard error is pointed at /dev/null first. Where no memory file can be made to
// hold into, nothing is held.
void holdStderr();

// Writes what was held to standard error and lets everything through from now on.
void releaseStderr();

// How many bytes are held so far (0 when nothing is held).
std::size_t heldStderrSize();

// Stops holding and returns what was held without writing it.
std::string dropStderr();

} // namespace zorvat::app
