// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

namespace zorvat::app {

// While it starts, Qt looks in the runtime directory for a sandbox's "flatpak-info", and it
// creates the directory XDG_RUNTIME_DIR names when that is missing; run as root, that makes any
// path at all, "/nonexistent" included. The directory belongs to the login session that made
// it: when it is not there, there is none, and Qt is to fall back to a directory of its own as
// it does when the variable is not set. Call before QApplication.
void forgetMissingRuntimeDir();

} // namespace zorvat::app
