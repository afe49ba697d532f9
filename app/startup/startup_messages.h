// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

namespace zorvat::app {

// Call before QApplication. Qt ends a start-up it cannot complete (no platform plugin could
// open a display, a plugin's own fatal error, no screen for the window) with a fatal message and
// an abort. From here until endStartup(), such a fatal message is instead turned
// into the one line that says why and how to mend it, and the program exits with status 1.
// Meanwhile standard error is held, so that nothing Qt or the libraries below it wrote on the
// way to that failure precedes the line; Qt's messages still go to the default handler.
// Qt's notice that XDG_RUNTIME_DIR is not set is dropped, now and later: nothing else is.
void beginStartup();

// QApplication is built: from now on only a fatal message that says there is no screen for the
// window counts as no display; any other aborts as Qt makes it.
void applicationBuilt();

// The window is shown: passes on what was held; Qt's messages go straight through from now on.
void endStartup();

} // namespace zorvat::app
