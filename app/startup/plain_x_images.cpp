// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "plain_x_images.h"

#include <cstdlib>

namespace zorvat::app {

void preferPlainXImages() {
    // Without overwriting, so that the user's own value stays.
    setenv("QT_XCB_NO_MITSHM", "1", 0);
}

} // namespace zorvat::app
