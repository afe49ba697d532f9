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
constexpr Duration kFrame = 16666667ns;
constexpr Duration kTick = 5ms;
const Time kStart = Time{} + 1h;

struct Paint {
    Time at;
    bool atFrameEnd;
    int ticks; // the ticks' changes it shows
};

// A window on a hand-driven clock, as the game's: its frame-end timer keeps whole milliseconds
// and runs out `late` after them; what it asks for is painted before anything else happens.
struct PacedWindow {
    explicit PacedWindow(Duration frameLength = kFrame, Duration lateBy = 0ns)
        : frame(frameLength), late(lateBy) {}

    Duration frame;
    Duration late;
    RepaintPacer pacer;
    std::optional<Time> timerRunsOut;
    std::vector<Paint> paints;
    int timersArmed = 0;
    int ticksNotShown = 0;
    Time lastTick;

    void runUntil(Time now) {
        if (timerRunsOut && *timerRunsOut <= now) {
            const Time at = *timerRunsOut;
            timerRunsOut.reset();
            pacer.frameEnded(frame);
            paint(at, true);
        }
    }
    void tick(Time now) {
        runUntil(now);
        ++ticksNotShown;
        lastTick = now;
        switch (pacer.changed(now, frame)) {
        case Repaint::Now:
            paint(now, false);
            break;
        case Repaint::AtFrameEnd:
            EXPECT_FALSE(timerRunsOut);
            EXPECT_GT(pacer.due(), now);
            timerRunsOut =
                now + std::chrono::ceil<std::chrono::milliseconds>(pacer.due() - now) + late;
            ++timersArmed;
            break;
        case Repaint::Gathered:
            EXPECT_TRUE(timerRunsOut);
            break;
        }
    }
    void player(Time now) {
        runUntil(now);
        pacer.changedByPlayer();
        timerRunsOut.reset();
        paint(now, false);
    }
    // Ticks every 5 ms from `from` until `until`; `pointer`, if given, moves every so often too.
    void play(Time from, Time until, std::optional<Duration> pointer = {}) {
        Time nextMove = from + 1ms;
        for (Time t = from; t < until; t += kTick) {
            while (pointer && nextMove < t) {
                player(nextMove);
                nextMove += *pointer;
            }
            tick(t);
        }
    }
    void paint(Time at, bool atFrameEnd) {
        paints.push_back({at, atFrameEnd, ticksNotShown});
        ticksNotShown = 0;
        pacer.painted();
    }
};

} // namespace

TEST(RepaintPacer, TheFirstChangeIsPaintedAtOnceAndStartsTheClock) {
    RepaintPacer pacer;
    EXPECT_EQ(pacer.changed(kStart, kFrame), Repaint::Now);
    pacer.painted();
    EXPECT_EQ(pacer.changed(kStart + 5ms, kFrame), Repaint::AtFrameEnd);
    EXPECT_EQ(pacer.due(), kStart + kFrame);
}

TEST(RepaintPacer, ChangesWaitForTheFrameEndThatFallsDue) {
    for (const Duration after : {Duration(1ns), Duration(5ms), kFrame - 1ns}) {
        RepaintPacer pacer;
        ASSERT_EQ(pacer.changed(kStart, kFrame), Repaint::Now);
        pacer.painted();
        EXPECT_EQ(pacer.changed(kStart + after, kFrame), Repaint::AtFrameEnd)
            << after.count() << " ns";
        EXPECT_EQ(pacer.due(), kStart + kFrame);
        EXPECT_EQ(pacer.changed(kStart + after + 1ns, kFrame), Repaint::Gathered);
        EXPECT_EQ(pacer.changed(kStart + 2 * kFrame, kFrame), Repaint::Gathered)
            << "gathered until the frame's end is handled, however late";
    }
}

// A paint asked for and not yet made takes in every change until it is made, so those changes
// show in it rather than a frame later; whether the first change, the player or a frame end
// asked for it.
TEST(RepaintPacer, ChangesJoinAPaintNotYetMade) {
    enum class Asked { First, Player, FrameEnd };
    const struct {
        Asked asked;
        Time later;
    } cases[] = {{Asked::First, kStart + 1ms},
                 {Asked::Player, kStart + 7ms},
                 {Asked::FrameEnd, kStart + kFrame + 1ms}};
    for (const auto& c : cases) {
        RepaintPacer pacer;
        ASSERT_EQ(pacer.changed(kStart, kFrame), Repaint::Now);
        if (c.asked != Asked::First) {
            pacer.painted();
            ASSERT_EQ(pacer.changed(kStart + 5ms, kFrame), Repaint::AtFrameEnd);
            if (c.asked == Asked::Player) {
                pacer.changedByPlayer();
            } else {
                pacer.frameEnded(kFrame);
            }
        }
        EXPECT_EQ(pacer.changed(c.later, kFrame), Repaint::Now) << int(c.asked);
        EXPECT_EQ(pacer.changed(c.later + 1ms, kFrame), Repaint::Now) << int(c.asked);
        pacer.painted();
        EXPECT_EQ(pacer.changed(c.later + 2ms, kFrame), Repaint::AtFrameEnd) << int(c.asked);
    }
}

// The frame-end timer may run out early or late. Either way that was the frame end that was due;
// the next is due a frame after it, and any missed altogether are skipped, not caught up.
TEST(RepaintPacer, TheNextFrameEndIsAFrameAfterTheOneDue) {
    const struct {
        Duration ranOutAfterDue;
        Time nextDue;
    } cases[] = {
        {-800us, kStart + 2 * kFrame}, {0ns, kStart + 2 * kFrame},
        {900us, kStart + 2 * kFrame},  {kFrame - 1ms, kStart + 2 * kFrame},
        {kFrame, kStart + 3 * kFrame}, {kFrame * 5 / 2, kStart + 4 * kFrame},
    };
    for (const auto& c : cases) {
        RepaintPacer pacer;
        ASSERT_EQ(pacer.changed(kStart, kFrame), Repaint::Now);
        pacer.painted();
        ASSERT_EQ(pacer.changed(kStart + 5ms, kFrame), Repaint::AtFrameEnd);
        const Time ranOut = kStart + kFrame + c.ranOutAfterDue;
        ASSERT_EQ(pacer.changed(ranOut - 1ms, kFrame), Repaint::Gathered);
        pacer.frameEnded(kFrame);
        pacer.painted();
        EXPECT_EQ(pacer.changed(ranOut + 1ns, kFrame), Repaint::AtFrameEnd);
        EXPECT_EQ(pacer.due(), c.nextDue) << c.ranOutAfterDue.count() << " ns after";
    }
}

// Over a thousand frames of play the frame ends stay where the first paint put them, each within
// the timer's whole millisecond (and its lateness) of its exact time: nothing adds up.
TEST(RepaintPacer, FrameEndsKeepASteadyRhythm) {
    const struct {
        Duration frame;
        Duration late;
    } cases[] = {{kFrame, 0ns},    {kFrame, 300us},    {kFrame, 900us},
                 {6944444ns, 0ns}, {6944444ns, 400us}, {40ms, 200us}};
    for (const auto& c : cases) {
        PacedWindow window(c.frame, c.late);
        window.play(kStart, kStart + 1000 * c.frame - 1ms);
        window.runUntil(kStart + 1000 * c.frame + 2ms);
        ASSERT_EQ(window.paints.size(), 1001U) << c.frame.count() << " ns, late " << c.late.count();
        for (std::size_t i = 1; i < window.paints.size(); ++i) {
            const Duration off = window.paints[i].at - (kStart + static_cast<int>(i) * c.frame);
            ASSERT_TRUE(window.paints[i].atFrameEnd);
            ASSERT_GE(off, 0ns) << "frame " << i;
            ASSERT_LT(off, 1ms + c.late) << "frame " << i << " of " << c.frame.count() << " ns";
        }
    }
}

// At 60 frames a second the 5 ms ticks show 3 or 4 at a time, three in two paints of three.
TEST(RepaintPacer, EachFrameShowsThreeOrFourTicks) {
    for (const Duration late : {Duration(0ns), Duration(500us)}) {
        PacedWindow window(kFrame, late);
        window.play(kStart, kStart + 600 * kFrame);
        window.runUntil(kStart + 600 * kFrame + 2ms);
        ASSERT_EQ(window.paints.size(), 601U);
        int three = 0;
        for (std::size_t i = 1; i < window.paints.size(); ++i) {
            const int ticks = window.paints[i].ticks;
            ASSERT_TRUE(ticks == 3 || ticks == 4) << "paint " << i << ": " << ticks;
            three += ticks == 3;
        }
        EXPECT_EQ(three, 400) << "late " << late.count() << " ns";
    }
}

// The player's changes are painted at once, whatever their rate, and take in the ticks gathered
// so far; the frame ends in between, and those after the pointer stops, stay in the rhythm.
TEST(RepaintPacer, PlayerPaintsLeaveTheRhythmAlone) {
    for (const Duration pointer : {Duration(1ms), Duration(8ms), Duration(23ms), Duration(40ms)}) {
        PacedWindow window;
        window.play(kStart, kStart + 300 * kFrame, pointer);
        const std::size_t pointerStopped = window.paints.size();
        window.play(window.lastTick + kTick, kStart + 400 * kFrame);
        window.runUntil(kStart + 400 * kFrame + 2ms);
        for (std::size_t i = 1; i < window.paints.size(); ++i) {
            const Paint& p = window.paints[i];
            if (p.atFrameEnd) {
                ASSERT_LT((p.at - kStart) % kFrame, 1ms) << "pointer every " << pointer.count();
            } else {
                ASSERT_EQ((p.at - kStart - 1ms) % pointer, 0ns) << "only the player's at once";
            }
            ASSERT_LE(p.ticks, 4);
        }
        // After the one that shows what the last player's paint left, every frame end.
        ASSERT_GE(window.paints.size() - pointerStopped, 100U) << pointer.count();
        for (std::size_t i = window.paints.size() - 99; i < window.paints.size(); ++i) {
            ASSERT_TRUE(window.paints[i].atFrameEnd);
            ASSERT_GE(window.paints[i].ticks, 3);
        }
    }
}

// A player's paint takes the gathered changes with it: the frame end they waited for is not
// needed, and the next tick waits for that same frame end.
TEST(RepaintPacer, APlayersPaintTakesTheGatheredChanges) {
    RepaintPacer pacer;
    ASSERT_EQ(pacer.changed(kStart, kFrame), Repaint::Now);
    pacer.painted();
    ASSERT_EQ(pacer.changed(kStart + 5ms, kFrame), Repaint::AtFrameEnd);
    pacer.changedByPlayer();
    pacer.painted();
    EXPECT_EQ(pacer.changed(kStart + 10ms, kFrame), Repaint::AtFrameEnd);
    EXPECT_EQ(pacer.due(), kStart + kFrame);
    // The player took the last tick before that frame end; the next comes after it.
    pacer.changedByPlayer();
    pacer.painted();
    EXPECT_EQ(pacer.changed(kStart + 20ms, kFrame), Repaint::AtFrameEnd);
    EXPECT_EQ(pacer.due(), kStart + 2 * kFrame);
}

// When play stops, the frame end of the last ticks is the last one: no timer is armed after it.
TEST(RepaintPacer, AStopStopsTheClock) {
    PacedWindow window;
    window.play(kStart, kStart + 50 * kFrame + 2ms);
    const int armed = window.timersArmed;
    const std::size_t paints = window.paints.size();
    window.runUntil(kStart + 1h);
    EXPECT_EQ(window.timersArmed, armed);
    EXPECT_FALSE(window.timerRunsOut);
    EXPECT_EQ(window.paints.size(), paints + 1);
}

// Changes that come again within two frames keep the rhythm; after a longer pause the first is
// painted at once and starts the rhythm anew.
TEST(RepaintPacer, APauseKeepsOrRestartsTheRhythm) {
    const struct {
        Duration pause;
        bool anew;
    } cases[] = {{kTick, false},
                 {kFrame, false},
                 {2 * kFrame - 1ns, false},
                 {2 * kFrame, true},
                 {Duration(1s), true}};
    for (const auto& c : cases) {
        PacedWindow window;
        window.play(kStart, kStart + 50 * kFrame + 2ms);
        const Time again = window.lastTick + c.pause;
        window.runUntil(again);
        const std::size_t before = window.paints.size();
        window.play(again, again + 3 * kFrame);
        window.runUntil(again + 4 * kFrame);
        ASSERT_GE(window.paints.size(), before + 2);
        const Paint& first = window.paints[before];
        EXPECT_EQ(!first.atFrameEnd, c.anew) << c.pause.count() << " ns";
        const Time rhythm = c.anew ? again : kStart;
        EXPECT_LT((window.paints[before + 1].at - rhythm) % kFrame, 1ms) << c.pause.count();
    }
}

TEST(RepaintPacer, TheFrameIsTheCallersOfTheMoment) {
    RepaintPacer pacer;
    ASSERT_EQ(pacer.changed(kStart, 7ms), Repaint::Now);
    pacer.painted();
    EXPECT_EQ(pacer.changed(kStart + 1ms, 7ms), Repaint::AtFrameEnd);
    EXPECT_EQ(pacer.due(), kStart + 7ms);
    pacer.frameEnded(25ms);
    pacer.painted();
    EXPECT_EQ(pacer.changed(kStart + 9ms, 25ms), Repaint::AtFrameEnd);
    EXPECT_EQ(pacer.due(), kStart + 32ms);
}
