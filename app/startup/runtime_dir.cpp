// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "runtime_dir.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace zorvat::app {

void forgetMissingRuntimeDir() {
    const char* directory = std::getenv("XDG_RUNTIME_DIR");
    // Qt ignores a relative path and checks one that is there itself.
    struct stat status{};
    if (directory != nullptr && directory[0] == '/' && stat(directory, &status) != 0 &&
        errno == ENOENT) {
        unsetenv("XDG_RUNTIME_DIR");
    }
}

} // namespace zorvat::app
