// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "plain_x_images.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace zorvat::app {
namespace {

constexpr const char* variable = "QT_XCB_NO_MITSHM";

std::optional<std::string> current() {
    const char* value = std::getenv(variable);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

struct Case {
    std::optional<std::string> before;
    std::string after;
};

class PlainXImages : public testing::TestWithParam<Case> {
protected:
    void TearDown() override { unsetenv(variable); }
};

TEST_P(PlainXImages, SetsTheVariableOnlyWhereTheUserDidNot) {
    const Case& c = GetParam();
    if (c.before) {
        setenv(variable, c.before->c_str(), 1);
    } else {
        unsetenv(variable);
    }
    preferPlainXImages();
    EXPECT_EQ(current(), c.after);
}

// Qt reads any value at all, the empty one too, as shared memory turned off.
INSTANTIATE_TEST_SUITE_P(, PlainXImages,
                         testing::Values(Case{std::nullopt, "1"}, Case{"1", "1"}, Case{"0", "0"},
                                         Case{"", ""}, Case{"yes", "yes"}));

} // namespace
} // namespace zorvat::app
