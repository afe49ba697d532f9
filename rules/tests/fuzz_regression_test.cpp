// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "event_driver.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

// Every seed of the fuzzer and every input it ever found broken runs again through the same
// checks, in the normal and the sanitizer builds.
namespace zorvat::fuzz {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> committedInputs() {
    std::vector<fs::path> inputs;
    for (const char* dir : {ZORVAT_FUZZ_CORPUS_DIR, ZORVAT_FUZZ_REGRESSION_DIR}) {
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.is_regular_file() && entry.path().extension() == ".bin") {
                inputs.push_back(entry.path());
            }
        }
    }
    std::ranges::sort(inputs);
    return inputs;
}

std::vector<std::uint8_t> readBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class CommittedInput : public ::testing::TestWithParam<fs::path> {};

TEST_P(CommittedInput, KeepsEveryCheck) {
    const std::vector<std::uint8_t> bytes = readBytes(GetParam());
    ASSERT_FALSE(bytes.empty()) << GetParam();
    EXPECT_EQ(runInput(bytes), "") << GetParam();
}

std::string testName(const ::testing::TestParamInfo<fs::path>& info) {
    std::string name =
        info.param.parent_path().filename().string() + "_" + info.param.stem().string();
    std::ranges::replace_if(name, [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CommittedInput, ::testing::ValuesIn(committedInputs()), testName);

} // namespace
} // namespace zorvat::fuzz
