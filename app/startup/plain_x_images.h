// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

namespace zorvat::app {

// Sets QT_XCB_NO_MITSHM=1 unless it is set already, whatever its value, so that Qt sends the
// window's images to an X server in its requests rather than in shared memory. Qt turns shared
// memory off for any value the variable has, "0" and "" included: a value the user set is left
// as it is. Call before QApplication; it has no effect on other platforms.
void preferPlainXImages();

} // namespace zorvat::app
