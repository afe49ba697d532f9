// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "repaint_pacer.h"

#include <algorithm>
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

// Ticks `window` every 5 ms from `from` until `until`; `pointer`, if given, is how often the
// player changes something in between.
template <typename Window>
void play(Window& window, Time from, Time until, std::optional<Duration> pointer = {}) {
    Time nextMove = from + 1ms;
    for (Time t = from; t < until; t += kTick) {
        while (pointer && nextMove < t) {
            window.player(nextMove);
            nextMove += *pointer;
        }
        window.tick(t);
    }
}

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
        play(window, kStart, kStart + 1000 * c.frame - 1ms);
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
        play(window, kStart, kStart + 600 * kFrame);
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
        play(window, kStart, kStart + 300 * kFrame, pointer);
        const std::size_t pointerStopped = window.paints.size();
        play(window, window.lastTick + kTick, kStart + 400 * kFrame);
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
    play(window, kStart, kStart + 50 * kFrame + 2ms);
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
        play(window, kStart, kStart + 50 * kFrame + 2ms);
        const Time again = window.lastTick + c.pause;
        window.runUntil(again);
        const std::size_t before = window.paints.size();
        play(window, again, again + 3 * kFrame);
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

namespace {

// A window paced by a compositor, as Qt's Wayland platform has it: each commit asks for the
// compositor's frame callback unless one is asked for already; the callback comes when the
// compositor next repaints, every `period` from `phase` on, and delivers the window's update
// request if there is one. A request made while no callback is awaited is delivered at once.
// The window asks when a change starts to gather. Paints take no time and each commits.
struct CompositedWindow {
    CompositedWindow(Duration periodLength, Duration phaseOffset)
        : period(periodLength), phase(phaseOffset) {}

    Duration period;
    Duration phase;
    RepaintPacer pacer;
    bool callbackAwaited = false;
    bool updateRequested = false;
    std::vector<Time> commits;
    std::vector<Time> repaints;
    std::vector<int> ticksPerPaint;
    std::vector<Time> playerChanges;
    int ticksNotShown = 0;
    int paintsOnRequest = 0;
    Time lastTick;

    Time nextRepaint(Time after) const {
        const Duration since = after - (kStart + phase);
        return kStart + phase + (since / period + 1) * period;
    }
    // The compositor repaints until `now`, answering the callbacks asked for.
    void runUntil(Time now) {
        const Time first = repaints.empty() ? nextRepaint(kStart) : repaints.back() + period;
        for (Time r = first; r <= now; r += period) {
            repaints.push_back(r);
            if (!callbackAwaited) {
                continue;
            }
            callbackAwaited = false;
            deliverRequest(r);
        }
    }
    void deliverRequest(Time at) {
        if (!updateRequested) {
            return;
        }
        updateRequested = false;
        if (pacer.compositorFrameCame()) {
            ++paintsOnRequest;
            paint(at);
        }
    }
    void requestUpdate(Time at) {
        if (updateRequested) {
            return;
        }
        updateRequested = true;
        if (!callbackAwaited) {
            deliverRequest(at);
        }
    }
    void paint(Time at) {
        ticksPerPaint.push_back(ticksNotShown);
        ticksNotShown = 0;
        commits.push_back(at);
        callbackAwaited = true;
        pacer.painted();
    }
    void tick(Time now) {
        runUntil(now);
        ++ticksNotShown;
        lastTick = now;
        switch (pacer.changed(now, kFrame)) {
        case Repaint::Now:
            paint(now);
            break;
        case Repaint::AtFrameEnd:
            requestUpdate(now);
            break;
        case Repaint::Gathered:
            break;
        }
    }
    void player(Time now) {
        runUntil(now);
        playerChanges.push_back(now);
        pacer.changedByPlayer();
        paint(now);
    }
    // How many commits each repaint after `from` found new since the one before.
    std::vector<int> newCommitsPerRepaint(Time from) const {
        std::vector<int> counts;
        for (std::size_t i = 1; i < repaints.size(); ++i) {
            if (repaints[i - 1] < from) {
                continue;
            }
            counts.push_back(
                static_cast<int>(std::count_if(commits.begin(), commits.end(), [&](Time c) {
                    return c > repaints[i - 1] && c <= repaints[i];
                })));
        }
        return counts;
    }
};

} // namespace

// With no player, the compositor's frames pace the paints: once play has begun, each of its
// repaints finds exactly one new commit, with the ticks of one of its frames; at its 25 ms of a
// headless compositor, at a monitor's 60 Hz and at 240 Hz, where some frames find no tick.
TEST(RepaintPacer, TheCompositorsFramesPaceThePaints) {
    const struct {
        Duration period;
        Duration phase;
        int fewestTicks;
        int mostTicks;
    } cases[] = {{25ms, 0ms, 5, 5},
                 {25ms, 2500us, 5, 5},
                 {kFrame, 1ms, 3, 4},
                 {kFrame, 12ms, 3, 4},
                 {4166667ns, 3ms, 0, 1}};
    for (const auto& c : cases) {
        CompositedWindow window(c.period, c.phase);
        play(window, kStart, kStart + 10s);
        const auto counts = window.newCommitsPerRepaint(kStart + 100ms);
        ASSERT_GE(counts.size(), (10s - 100ms) / c.period - 2) << c.period.count();
        const int most = c.fewestTicks == 0 ? 1 : c.mostTicks;
        for (std::size_t i = 0; i + 1 < counts.size(); ++i) {
            ASSERT_LE(counts[i], 1) << "repaint " << i << " every " << c.period.count();
            if (c.fewestTicks > 0) {
                ASSERT_EQ(counts[i], 1) << "repaint " << i << " every " << c.period.count();
            }
        }
        // After the first paint and the part of a frame that follows it.
        for (std::size_t i = 2; i < window.ticksPerPaint.size(); ++i) {
            ASSERT_LE(window.ticksPerPaint[i], most) << "paint " << i;
            ASSERT_GE(window.ticksPerPaint[i], std::max(c.fewestTicks, 1)) << "paint " << i;
        }
        if (c.fewestTicks > 0) {
            EXPECT_EQ(window.paintsOnRequest + 1, static_cast<int>(window.commits.size()))
                << "all but the first paint answer the compositor";
        }
    }
}

// The player's changes are painted at once, whatever the rate: every repaint shows the last one
// made before it. The ticks are still painted when the compositor asks, never more than one
// frame's worth late, and once the pointer stops each repaint again finds one commit.
TEST(RepaintPacer, ThePlayerReachesTheCompositorsNextFrame) {
    for (const Duration pointer : {Duration(1ms), Duration(8ms), Duration(23ms), Duration(40ms)}) {
        CompositedWindow window(25ms, 3ms);
        play(window, kStart, kStart + 5s, pointer);
        const Time stopped = window.playerChanges.back();
        play(window, window.lastTick + kTick, kStart + 10s);
        for (std::size_t i = 0; i < window.repaints.size(); ++i) {
            const Time r = window.repaints[i];
            const auto move =
                std::upper_bound(window.playerChanges.begin(), window.playerChanges.end(), r);
            const auto shown = std::upper_bound(window.commits.begin(), window.commits.end(), r);
            if (move == window.playerChanges.begin()) {
                continue;
            }
            ASSERT_NE(shown, window.commits.begin());
            ASSERT_GE(*std::prev(shown), *std::prev(move))
                << "repaint " << i << ", pointer every " << pointer.count();
        }
        for (std::size_t i = 0; i < window.ticksPerPaint.size(); ++i) {
            ASSERT_LE(window.ticksPerPaint[i], 5)
                << "paint " << i << ", pointer " << pointer.count();
        }
        const auto after = window.newCommitsPerRepaint(stopped + 50ms);
        ASSERT_GT(after.size(), 150U);
        for (std::size_t i = 0; i + 1 < after.size(); ++i) {
            ASSERT_EQ(after[i], 1) << "repaint " << i << " after the pointer stopped";
        }
    }
}

// When play stops, the paint of the last ticks asks for one more frame, and that frame asks for
// none: nothing is requested, and nothing painted, while the window stands still.
TEST(RepaintPacer, AStopEndsTheRequests) {
    CompositedWindow window(25ms, 7ms);
    play(window, kStart, kStart + 2s);
    window.runUntil(kStart + 2s + 100ms);
    const std::size_t paints = window.commits.size();
    EXPECT_FALSE(window.updateRequested);
    EXPECT_FALSE(window.callbackAwaited);
    window.runUntil(kStart + 1h);
    EXPECT_EQ(window.commits.size(), paints);
    EXPECT_FALSE(window.updateRequested);
}

// The compositor's request paints what was gathered, once; a request with nothing gathered, or
// after the player's paint took it, paints nothing.
TEST(RepaintPacer, TheCompositorsRequestPaintsWhatWasGathered) {
    RepaintPacer pacer;
    EXPECT_FALSE(pacer.compositorFrameCame()) << "before any change";
    ASSERT_EQ(pacer.changed(kStart, kFrame), Repaint::Now);
    pacer.painted();
    EXPECT_FALSE(pacer.compositorFrameCame()) << "the first change was painted at once";
    ASSERT_EQ(pacer.changed(kStart + 5ms, kFrame), Repaint::AtFrameEnd);
    EXPECT_EQ(pacer.changed(kStart + 10ms, kFrame), Repaint::Gathered);
    EXPECT_TRUE(pacer.compositorFrameCame());
    EXPECT_FALSE(pacer.compositorFrameCame()) << "asked for once";
    EXPECT_EQ(pacer.changed(kStart + 12ms, kFrame), Repaint::Now) << "joins the paint asked for";
    pacer.painted();
    ASSERT_EQ(pacer.changed(kStart + 15ms, kFrame), Repaint::AtFrameEnd);
    pacer.changedByPlayer();
    EXPECT_FALSE(pacer.compositorFrameCame()) << "the player's paint took the gathered changes";
    pacer.painted();
    EXPECT_EQ(pacer.changed(kStart + 20ms, kFrame), Repaint::AtFrameEnd);
}
