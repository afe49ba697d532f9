// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "repaint_pacer.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace std::chrono_literals;
using zorvat::window::RepaintPacer;
using Repaint = RepaintPacer::Repaint;
using Time = RepaintPacer::Clock::time_point;

namespace {

using Duration = RepaintPacer::Clock::duration;
constexpr Duration kFrame = 16667us;
const Time kStart = Time{} + 1h;

// A window that paints what is asked for as soon as the change's event is done, and ends a
// gathering frame when it is due.
struct PacedWindow {
    RepaintPacer pacer;
    std::vector<Time> paints;
    std::optional<Time> frameEnd;
    bool asked = false;

    void runUntil(Time now) {
        if (frameEnd && *frameEnd <= now) {
            pacer.frameEnded();
            paint(*frameEnd);
            frameEnd.reset();
        }
    }
    // Returns when the change is on the screen.
    Time change(Time now) {
        runUntil(now);
        switch (pacer.changed(now, kFrame)) {
        case Repaint::Now:
            paint(now);
            return now;
        case Repaint::AtFrameEnd:
            EXPECT_FALSE(frameEnd);
            frameEnd = pacer.due();
            return *frameEnd;
        case Repaint::Gathered:
            EXPECT_TRUE(frameEnd);
            return frameEnd.value_or(now);
        }
        return now;
    }
    void paint(Time now) {
        pacer.painted(now);
        paints.push_back(now);
    }
};

} // namespace

TEST(RepaintPacer, TheFirstChangeIsPaintedAtOnce) {
    RepaintPacer pacer;
    EXPECT_EQ(pacer.changed(kStart, kFrame), Repaint::Now);
}

TEST(RepaintPacer, ChangesAFrameOrMoreAfterThePaintArePaintedAtOnce) {
    for (const Duration after : {kFrame, kFrame + 1ns, 3 * kFrame, Duration(10s)}) {
        RepaintPacer pacer;
        pacer.painted(kStart);
        EXPECT_EQ(pacer.changed(kStart + after, kFrame), Repaint::Now) << after.count() << " ns";
    }
}

TEST(RepaintPacer, ChangesWithinAFrameOfThePaintWaitForItsEnd) {
    for (const Duration after : {Duration(0ns), Duration(1ns), Duration(5ms), kFrame - 1ns}) {
        RepaintPacer pacer;
        pacer.painted(kStart);
        EXPECT_EQ(pacer.changed(kStart + after, kFrame), Repaint::AtFrameEnd)
            << after.count() << " ns";
        EXPECT_EQ(pacer.due(), kStart + kFrame);
        EXPECT_EQ(pacer.changed(kStart + after + 1ns, kFrame), Repaint::Gathered);
        EXPECT_EQ(pacer.changed(kStart + 2 * kFrame, kFrame), Repaint::Gathered)
            << "gathered until the frame's end is handled, however late";
    }
}

// A paint asked for and not yet made takes in every change until it is made, so those changes
// show in it rather than a frame later.
TEST(RepaintPacer, ChangesJoinAPaintNotYetMade) {
    RepaintPacer pacer;
    pacer.painted(kStart);
    ASSERT_EQ(pacer.changed(kStart + kFrame, kFrame), Repaint::Now);
    EXPECT_EQ(pacer.changed(kStart + kFrame + 1ms, kFrame), Repaint::Now);
    pacer.painted(kStart + kFrame + 2ms);
    EXPECT_EQ(pacer.changed(kStart + kFrame + 3ms, kFrame), Repaint::AtFrameEnd);
    EXPECT_EQ(pacer.due(), kStart + 2 * kFrame + 2ms);

    pacer.frameEnded();
    EXPECT_EQ(pacer.changed(kStart + 2 * kFrame + 2ms, kFrame), Repaint::Now);
    pacer.painted(kStart + 2 * kFrame + 3ms);
    EXPECT_EQ(pacer.changed(kStart + 2 * kFrame + 4ms, kFrame), Repaint::AtFrameEnd);
    EXPECT_EQ(pacer.due(), kStart + 3 * kFrame + 3ms);
}

// Whatever asked for a paint (an exposure, a grab), the next frame counts from it.
TEST(RepaintPacer, AnyPaintStartsAFrame) {
    RepaintPacer pacer;
    ASSERT_EQ(pacer.changed(kStart, kFrame), Repaint::Now);
    pacer.painted(kStart);
    pacer.painted(kStart + 2 * kFrame);
    EXPECT_EQ(pacer.changed(kStart + 2 * kFrame + 1ms, kFrame), Repaint::AtFrameEnd);
    EXPECT_EQ(pacer.due(), kStart + 3 * kFrame);
}

TEST(RepaintPacer, TheFrameIsTheCallersOfTheMoment) {
    RepaintPacer pacer;
    pacer.painted(kStart);
    EXPECT_EQ(pacer.changed(kStart + 8ms, 7ms), Repaint::Now);
    pacer.painted(kStart + 8ms);
    EXPECT_EQ(pacer.changed(kStart + 16ms, 25ms), Repaint::AtFrameEnd);
    EXPECT_EQ(pacer.due(), kStart + 33ms);
}

// Ticks every 5 ms and a pointer every 8 ms for a second: never two paints within a frame, and
// nothing waits longer than a frame.
TEST(RepaintPacer, TicksAndPointerPaintAtMostOnceAFrame) {
    PacedWindow window;
    std::vector<Time> changes;
    for (auto t = 0ms; t < 1s; t += 1ms) {
        if (t % 5ms == 0ms || t % 8ms == 3ms) {
            changes.push_back(kStart + t);
        }
    }
    for (const Time at : changes) {
        const Time shown = window.change(at);
        EXPECT_LE(shown - at, kFrame);
    }
    window.runUntil(kStart + 2s);
    ASSERT_GE(window.paints.size(), 2U);
    for (std::size_t i = 1; i < window.paints.size(); ++i) {
        EXPECT_GE(window.paints[i] - window.paints[i - 1], kFrame) << "paint " << i;
    }
    // A frame ends with a paint whenever changes keep coming.
    EXPECT_GE(window.paints.size(), 59U);
    EXPECT_LE(window.paints.size(), 61U);
}

// Changes further apart than a frame are each painted the moment they happen.
TEST(RepaintPacer, LoneChangesArePaintedAtOnce) {
    PacedWindow window;
    for (auto t = 0ms; t < 1s; t += 20ms) {
        EXPECT_EQ(window.change(kStart + t), kStart + t);
    }
    EXPECT_EQ(window.paints.size(), 50U);
}
