// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

namespace zorvat::app {

// Unsets XDG_RUNTIME_DIR when it names a directory that is not there, so that Qt falls back to a
// directory of its own, as it does when the variable is not set. The directory belongs to the
// login session that made it, and a missing one means there is no session. Left set, Qt would
// create it while it starts (run as root, at any path at all, "/nonexistent" included) and look
// in it for a sandbox's "flatpak-info". beginStartup() calls it, before QApplication is built.
void forgetMissingRuntimeDir();

} // namespace zorvat::app
