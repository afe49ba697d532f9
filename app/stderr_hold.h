// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string>

namespace zorvat::app {

// Holds back what anything in the process writes to standard error, file descriptor 2 included,
// until the program knows whether its window could open: then it is either passed on as it came
// or dropped in favour of the one line that says why the game cannot start. libxcb, for one,
// writes an X server's refusal straight to descriptor 2, out of Qt's reach.
//
// Nothing held is lost on the way out: a crash signal or a sanitizer's report passes it on
// before the process ends. A closed standard error is pointed at /dev/null first. Without a memory
// file to hold into, nothing is held.
void holdStderr();

// Writes what was held to standard error and lets everything through from now on.
void releaseStderr();

// How many bytes are held so far (0 when nothing is held).
std::size_t heldStderrSize();

// Stops holding and returns what was held without writing it.
std::string dropStderr();

} // namespace zorvat::app
