// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

namespace zorvat::app {

// The start-up's safety net, in three calls: before QApplication is built, once it is, and once
// the window is shown.
//
// Qt ends a start-up it cannot complete (no platform plugin could open a display, a plugin's own
// fatal error, no screen for the window) with a fatal message and an abort. Between
// beginStartup() and endStartup(), such a failure prints instead the one line that says why and
// how to mend it, and the program exits with status 1. Meanwhile standard error is held
// (stderr_hold.h), so that nothing Qt or the libraries below it wrote on the way to that failure
// comes before the line.

// Call before QApplication. Forgets a runtime directory that is not there (runtime_dir.h), holds
// standard error and takes Qt's messages. They still go on to Qt's default handler, all but its
// notice that XDG_RUNTIME_DIR is not set: that one is dropped, now and later.
void beginStartup();

// QApplication is built: from now on only a fatal message that says there is no screen for the
// window counts as no display; any other aborts as Qt makes it.
void applicationBuilt();

// The window is shown: passes on what was held; Qt's messages go straight through from now on.
void endStartup();

} // namespace zorvat::app
