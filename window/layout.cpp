// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "layout.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace zorvat::window {

const ControlSpec& control(std::string_view name) {
    const auto* const it = std::ranges::find(kControls, name, &ControlSpec::name);
    // Names must match exactly, case included. The reference returned is to a row of kControls
    // itself, so it stays valid throughout the program.
    if (it == kControls.end()) {
        throw std::out_of_range("no control named " + std::string(name));
    }
    return *it;
}

} // namespace zorvat::window
