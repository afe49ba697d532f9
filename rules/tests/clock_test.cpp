// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "clock.h"
#include "fake_window.h"
#include "play_control.h"

#include <gtest/gtest.h>

namespace zorvat {
namespace {

using testing::FakeWindow;

TEST(Clock, ShowsTheCountWithAtLeastTwoDigits) {
    struct Case {
        std::int16_t before;
        const char* shown;
    };
    for (const Case c : {Case{0, "01"}, Case{8, "09"}, Case{9, "10"}, Case{98, "99"},
                         Case{99, "100"}, Case{32766, "32767"}}) {
        FakeWindow w;
        w.game().memory.secondCount = c.before;
        tmrClock_Timer(w);
        EXPECT_EQ(w.secondsCaption(), c.shown);
        EXPECT_EQ(w.game().memory.secondCount, c.before + 1);
    }
}

TEST(Clock, CountSurvivesStoppingAndStartingAgain) {
    FakeWindow w;
    Form_Load(w);
    lblStart_Click(w);
    for (int i = 0; i < 42; ++i) {
        tmrClock_Timer(w);
    }
    lblStart_Click(w);
    EXPECT_EQ(w.secondsCaption(), "42");
    lblStart_Click(w);
    tmrClock_Timer(w);
    EXPECT_EQ(w.secondsCaption(), "43");
}

TEST(Clock, OverflowAt32767LeavesTheCountAndTheLabel) {
    FakeWindow w;
    w.game().memory.secondCount = 32766;
    tmrClock_Timer(w);
    EXPECT_THROW(tmrClock_Timer(w), NumericOverflow);
    EXPECT_EQ(w.game().memory.secondCount, 32767);
    EXPECT_EQ(w.secondsCaption(), "32767");
}

TEST(DigitPattern, PadsWithZerosAndNeverTruncates) {
    EXPECT_EQ(formatWithPattern(0, "00"), "00");
    EXPECT_EQ(formatWithPattern(7, "000"), "007");
    EXPECT_EQ(formatWithPattern(12345, "00"), "12345");
    EXPECT_EQ(formatWithPattern(-5, "00"), "-05");
    EXPECT_EQ(formatWithPattern(-32768, "00"), "-32768");
}

} // namespace
} // namespace zorvat
