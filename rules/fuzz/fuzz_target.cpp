// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "event_driver.h"

#include <cstdio>
#include <cstdlib>

// libFuzzer entry point: a broken check is a crash, so the fuzzer keeps the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string failure = zorvat::fuzz::runInput({data, size});
    if (!failure.empty()) {
        std::fprintf(stderr, "broken check: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
