// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "repaint_pacer.h"

#include <QTest>
#include <algorithm>
#include <optional>
#include <vector>

using namespace std::chrono_literals;
using zorvat::window::RepaintPacer;
using Repaint = RepaintPacer::Repaint;
using Time = RepaintPacer::Clock::time_point;
using Duration = RepaintPacer::Clock::duration;

namespace QTest {

// Durations and times in nanoseconds, the times from the test's start.
template <> char* toString(const Duration& t) {
    return qstrdup(QByteArray::number(qint64(t.count())).append(" ns").constData());
}
template <> char* toString(const Time& t) {
    return qstrdup(
        QByteArray::number(qint64((t - Time{} - 1h).count())).append(" ns from the start"));
}

} // namespace QTest

namespace {

// The refresh interval of a 60 Hz screen.
constexpr Duration kInterval = 16666667ns;
constexpr Duration kTick = 5ms;
const Time kStart = Time{} + 1h;

QString nanoseconds(Duration d) {
    return QStringLiteral("%1 ns").arg(qint64(d.count()));
}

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

// A window on a hand-driven clock, as the game's: its frame end timer keeps whole milliseconds
// and runs out `late` after them. What it requests is painted before anything else happens.
struct PacedWindow {
    explicit PacedWindow(Duration refreshInterval = kInterval, Duration lateBy = 0ns)
        : interval(refreshInterval), late(lateBy) {}

    Duration interval;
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
            pacer.frameEnded(interval);
            paint(at, true);
        }
    }
    void tick(Time now) {
        runUntil(now);
        ++ticksNotShown;
        lastTick = now;
        switch (pacer.changed(now, interval)) {
        case Repaint::Now:
            paint(now, false);
            break;
        case Repaint::AtFrameEnd:
            QVERIFY(!timerRunsOut);
            QVERIFY(pacer.due() > now);
            timerRunsOut =
                now + std::chrono::ceil<std::chrono::milliseconds>(pacer.due() - now) + late;
            ++timersArmed;
            break;
        case Repaint::Gathered:
            QVERIFY(timerRunsOut);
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

// A window paced by a compositor, as Qt's Wayland platform has it: each commit requests the
// compositor's frame callback unless one is requested already. The callback comes when the
// compositor next repaints, every `period` from `phase` on, and delivers the window's update
// request if there is one. A request made while no callback is awaited is delivered at once.
// The window requests a frame when a change starts to gather. Paints take no time and each
// commits.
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
    // The compositor repaints until `now`, answering the callbacks requested.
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
        switch (pacer.changed(now, kInterval)) {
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

// Which paint, requested and not yet made, a later change joins.
enum class RequestedBy { FirstChange, Player, FrameEnd };

// How often the player changes something, in the tests of the player's paints.
void pointerRates() {
    QTest::addColumn<Duration>("pointer");
    for (const Duration pointer : {Duration(1ms), Duration(8ms), Duration(23ms), Duration(40ms)}) {
        QTest::newRow(qPrintable(QStringLiteral("every %1 ms").arg(pointer / 1ms))) << pointer;
    }
}

} // namespace

Q_DECLARE_METATYPE(Duration)
Q_DECLARE_METATYPE(Time)
Q_DECLARE_METATYPE(RequestedBy)

class RepaintPacerTest : public QObject {
    Q_OBJECT

private slots:
    void theFirstChangeIsPaintedAtOnceAndStartsTheClock() {
        RepaintPacer pacer;
        QCOMPARE(pacer.changed(kStart, kInterval), Repaint::Now);
        pacer.painted();
        QCOMPARE(pacer.changed(kStart + 5ms, kInterval), Repaint::AtFrameEnd);
        QCOMPARE(pacer.due(), kStart + kInterval);
    }

    void changesWaitForTheFrameEndThatFallsDue_data() {
        QTest::addColumn<Duration>("after");
        QTest::newRow("1 ns") << Duration(1ns);
        QTest::newRow("5 ms") << Duration(5ms);
        QTest::newRow("an interval less 1 ns") << kInterval - 1ns;
    }
    void changesWaitForTheFrameEndThatFallsDue() {
        QFETCH(Duration, after);
        RepaintPacer pacer;
        QCOMPARE(pacer.changed(kStart, kInterval), Repaint::Now);
        pacer.painted();
        QCOMPARE(pacer.changed(kStart + after, kInterval), Repaint::AtFrameEnd);
        QCOMPARE(pacer.due(), kStart + kInterval);
        QCOMPARE(pacer.changed(kStart + after + 1ns, kInterval), Repaint::Gathered);
        // Gathered until the frame end is handled, however late.
        QCOMPARE(pacer.changed(kStart + 2 * kInterval, kInterval), Repaint::Gathered);
    }

    // A paint requested and not yet made takes in every change until it is made. So those
    // changes show in it rather than a refresh interval later, whether the first change, the
    // player or a frame end requested it.
    void changesJoinAPaintNotYetMade_data() {
        QTest::addColumn<RequestedBy>("requestedBy");
        QTest::addColumn<Time>("later");
        QTest::newRow("first change") << RequestedBy::FirstChange << kStart + 1ms;
        QTest::newRow("player") << RequestedBy::Player << kStart + 7ms;
        QTest::newRow("frame end") << RequestedBy::FrameEnd << kStart + kInterval + 1ms;
    }
    void changesJoinAPaintNotYetMade() {
        QFETCH(RequestedBy, requestedBy);
        QFETCH(Time, later);
        RepaintPacer pacer;
        QCOMPARE(pacer.changed(kStart, kInterval), Repaint::Now);
        if (requestedBy != RequestedBy::FirstChange) {
            pacer.painted();
            QCOMPARE(pacer.changed(kStart + 5ms, kInterval), Repaint::AtFrameEnd);
            if (requestedBy == RequestedBy::Player) {
                pacer.changedByPlayer();
            } else {
                pacer.frameEnded(kInterval);
            }
        }
        QCOMPARE(pacer.changed(later, kInterval), Repaint::Now);
        QCOMPARE(pacer.changed(later + 1ms, kInterval), Repaint::Now);
        pacer.painted();
        QCOMPARE(pacer.changed(later + 2ms, kInterval), Repaint::AtFrameEnd);
    }

    // The frame end timer may run out early or late. Either way that was the frame end that was
    // due. The next is due a refresh interval after it, and any missed altogether are skipped,
    // not caught up.
    void theNextFrameEndIsAnIntervalAfterTheOneDue_data() {
        QTest::addColumn<Duration>("ranOutAfterDue");
        QTest::addColumn<Time>("nextDue");
        QTest::newRow("800 us early") << Duration(-800us) << kStart + 2 * kInterval;
        QTest::newRow("on time") << Duration(0ns) << kStart + 2 * kInterval;
        QTest::newRow("900 us late") << Duration(900us) << kStart + 2 * kInterval;
        QTest::newRow("an interval less 1 ms late") << kInterval - 1ms << kStart + 2 * kInterval;
        QTest::newRow("an interval late") << kInterval << kStart + 3 * kInterval;
        QTest::newRow("two intervals and a half late")
            << kInterval * 5 / 2 << kStart + 4 * kInterval;
    }
    void theNextFrameEndIsAnIntervalAfterTheOneDue() {
        QFETCH(Duration, ranOutAfterDue);
        QFETCH(Time, nextDue);
        RepaintPacer pacer;
        QCOMPARE(pacer.changed(kStart, kInterval), Repaint::Now);
        pacer.painted();
        QCOMPARE(pacer.changed(kStart + 5ms, kInterval), Repaint::AtFrameEnd);
        const Time ranOut = kStart + kInterval + ranOutAfterDue;
        QCOMPARE(pacer.changed(ranOut - 1ms, kInterval), Repaint::Gathered);
        pacer.frameEnded(kInterval);
        pacer.painted();
        QCOMPARE(pacer.changed(ranOut + 1ns, kInterval), Repaint::AtFrameEnd);
        QCOMPARE(pacer.due(), nextDue);
    }

    // Over a thousand intervals of play the frame ends stay where the first paint put them, each
    // within the timer's whole millisecond (and its lateness) of its exact time: nothing adds up.
    void frameEndsKeepASteadyRhythm_data() {
        QTest::addColumn<Duration>("interval");
        QTest::addColumn<Duration>("late");
        QTest::newRow("60 Hz") << kInterval << Duration(0ns);
        QTest::newRow("60 Hz, 300 us late") << kInterval << Duration(300us);
        QTest::newRow("60 Hz, 900 us late") << kInterval << Duration(900us);
        QTest::newRow("144 Hz") << Duration(6944444ns) << Duration(0ns);
        QTest::newRow("144 Hz, 400 us late") << Duration(6944444ns) << Duration(400us);
        QTest::newRow("25 Hz, 200 us late") << Duration(40ms) << Duration(200us);
    }
    void frameEndsKeepASteadyRhythm() {
        QFETCH(Duration, interval);
        QFETCH(Duration, late);
        PacedWindow window(interval, late);
        play(window, kStart, kStart + 1000 * interval - 1ms);
        window.runUntil(kStart + 1000 * interval + 2ms);
        QCOMPARE(window.paints.size(), 1001U);
        for (std::size_t i = 1; i < window.paints.size(); ++i) {
            const Duration off = window.paints[i].at - (kStart + static_cast<int>(i) * interval);
            const QString frameEnd =
                QStringLiteral("frame end %1 is %2 off").arg(i).arg(nanoseconds(off));
            QVERIFY2(window.paints[i].atFrameEnd, qPrintable(frameEnd));
            QVERIFY2(off >= 0ns, qPrintable(frameEnd));
            QVERIFY2(off < 1ms + late, qPrintable(frameEnd));
        }
    }

    // At 60 frame ends a second the 5 ms ticks show 3 or 4 at a time, three in two paints of
    // three.
    void eachFrameEndShowsThreeOrFourTicks_data() {
        QTest::addColumn<Duration>("late");
        QTest::newRow("on time") << Duration(0ns);
        QTest::newRow("500 us late") << Duration(500us);
    }
    void eachFrameEndShowsThreeOrFourTicks() {
        QFETCH(Duration, late);
        PacedWindow window(kInterval, late);
        play(window, kStart, kStart + 600 * kInterval);
        window.runUntil(kStart + 600 * kInterval + 2ms);
        QCOMPARE(window.paints.size(), 601U);
        int three = 0;
        for (std::size_t i = 1; i < window.paints.size(); ++i) {
            const int ticks = window.paints[i].ticks;
            QVERIFY2(ticks == 3 || ticks == 4,
                     qPrintable(QStringLiteral("paint %1: %2 ticks").arg(i).arg(ticks)));
            three += ticks == 3;
        }
        QCOMPARE(three, 400);
    }

    // The player's changes are painted at once, whatever their rate, and take in the ticks
    // gathered so far. The frame ends in between, and those after the pointer stops, stay in
    // the rhythm.
    void playerPaintsLeaveTheRhythmAlone_data() { pointerRates(); }
    void playerPaintsLeaveTheRhythmAlone() {
        QFETCH(Duration, pointer);
        PacedWindow window;
        play(window, kStart, kStart + 300 * kInterval, pointer);
        const std::size_t pointerStopped = window.paints.size();
        play(window, window.lastTick + kTick, kStart + 400 * kInterval);
        window.runUntil(kStart + 400 * kInterval + 2ms);
        for (std::size_t i = 1; i < window.paints.size(); ++i) {
            const Paint& p = window.paints[i];
            const QString paint = QStringLiteral("paint %1").arg(i);
            if (p.atFrameEnd) {
                QVERIFY2((p.at - kStart) % kInterval < 1ms, qPrintable(paint));
            } else {
                // Only the player's paints come at once.
                QVERIFY2((p.at - kStart - 1ms) % pointer == 0ns, qPrintable(paint));
            }
            QVERIFY2(p.ticks <= 4, qPrintable(paint));
        }
        // After the one that shows what the last player's paint left, every frame end.
        QVERIFY2(window.paints.size() - pointerStopped >= 100U,
                 qPrintable(QString::number(window.paints.size() - pointerStopped)));
        for (std::size_t i = window.paints.size() - 99; i < window.paints.size(); ++i) {
            const QString paint = QStringLiteral("paint %1").arg(i);
            QVERIFY2(window.paints[i].atFrameEnd, qPrintable(paint));
            QVERIFY2(window.paints[i].ticks >= 3, qPrintable(paint));
        }
    }

    // A player's paint takes the gathered changes with it. The frame end they waited for is not
    // needed, and the next tick waits for that same frame end.
    void aPlayersPaintTakesTheGatheredChanges() {
        RepaintPacer pacer;
        QCOMPARE(pacer.changed(kStart, kInterval), Repaint::Now);
        pacer.painted();
        QCOMPARE(pacer.changed(kStart + 5ms, kInterval), Repaint::AtFrameEnd);
        pacer.changedByPlayer();
        pacer.painted();
        QCOMPARE(pacer.changed(kStart + 10ms, kInterval), Repaint::AtFrameEnd);
        QCOMPARE(pacer.due(), kStart + kInterval);
        // The player took the last tick before that frame end; the next comes after it.
        pacer.changedByPlayer();
        pacer.painted();
        QCOMPARE(pacer.changed(kStart + 20ms, kInterval), Repaint::AtFrameEnd);
        QCOMPARE(pacer.due(), kStart + 2 * kInterval);
    }

    // When play stops, the frame end of the last ticks is the last one: no timer is armed after
    // it.
    void aStopStopsTheClock() {
        PacedWindow window;
        play(window, kStart, kStart + 50 * kInterval + 2ms);
        const int armed = window.timersArmed;
        const std::size_t paints = window.paints.size();
        window.runUntil(kStart + 1h);
        QCOMPARE(window.timersArmed, armed);
        QVERIFY(!window.timerRunsOut);
        QCOMPARE(window.paints.size(), paints + 1);
    }

    // Changes that come again within two refresh intervals keep the rhythm. After a longer
    // pause the first is painted at once and starts the rhythm anew.
    void aPauseKeepsOrRestartsTheRhythm_data() {
        QTest::addColumn<Duration>("pause");
        QTest::addColumn<bool>("anew");
        QTest::newRow("a tick") << kTick << false;
        QTest::newRow("an interval") << kInterval << false;
        QTest::newRow("two intervals less 1 ns") << 2 * kInterval - 1ns << false;
        QTest::newRow("two intervals") << 2 * kInterval << true;
        QTest::newRow("a second") << Duration(1s) << true;
    }
    void aPauseKeepsOrRestartsTheRhythm() {
        QFETCH(Duration, pause);
        QFETCH(bool, anew);
        PacedWindow window;
        play(window, kStart, kStart + 50 * kInterval + 2ms);
        const Time again = window.lastTick + pause;
        window.runUntil(again);
        const std::size_t before = window.paints.size();
        play(window, again, again + 3 * kInterval);
        window.runUntil(again + 4 * kInterval);
        QVERIFY(window.paints.size() >= before + 2);
        const Paint& first = window.paints[before];
        QCOMPARE(!first.atFrameEnd, anew);
        const Time rhythm = anew ? again : kStart;
        QVERIFY((window.paints[before + 1].at - rhythm) % kInterval < 1ms);
    }

    void theIntervalIsTheCallersOfTheMoment() {
        RepaintPacer pacer;
        QCOMPARE(pacer.changed(kStart, 7ms), Repaint::Now);
        pacer.painted();
        QCOMPARE(pacer.changed(kStart + 1ms, 7ms), Repaint::AtFrameEnd);
        QCOMPARE(pacer.due(), kStart + 7ms);
        pacer.frameEnded(25ms);
        pacer.painted();
        QCOMPARE(pacer.changed(kStart + 9ms, 25ms), Repaint::AtFrameEnd);
        QCOMPARE(pacer.due(), kStart + 32ms);
    }

    // With no player, the compositor's frames pace the paints. Once play has begun, each of its
    // repaints finds exactly one new commit, with the ticks of one of its frames. So at the
    // 25 ms of a headless compositor, at a monitor's 60 Hz and at 240 Hz, where some frames find
    // no tick.
    void theCompositorsFramesPaceThePaints_data() {
        QTest::addColumn<Duration>("period");
        QTest::addColumn<Duration>("phase");
        QTest::addColumn<int>("fewestTicks");
        QTest::addColumn<int>("mostTicks");
        QTest::newRow("25 ms") << Duration(25ms) << Duration(0ms) << 5 << 5;
        QTest::newRow("25 ms, 2.5 ms on") << Duration(25ms) << Duration(2500us) << 5 << 5;
        QTest::newRow("60 Hz, 1 ms on") << kInterval << Duration(1ms) << 3 << 4;
        QTest::newRow("60 Hz, 12 ms on") << kInterval << Duration(12ms) << 3 << 4;
        QTest::newRow("240 Hz, 3 ms on") << Duration(4166667ns) << Duration(3ms) << 0 << 1;
    }
    void theCompositorsFramesPaceThePaints() {
        QFETCH(Duration, period);
        QFETCH(Duration, phase);
        QFETCH(int, fewestTicks);
        QFETCH(int, mostTicks);
        CompositedWindow window(period, phase);
        play(window, kStart, kStart + 10s);
        const auto counts = window.newCommitsPerRepaint(kStart + 100ms);
        QVERIFY2(counts.size() >= std::size_t((10s - 100ms) / period - 2),
                 qPrintable(QString::number(counts.size())));
        const int most = fewestTicks == 0 ? 1 : mostTicks;
        for (std::size_t i = 0; i + 1 < counts.size(); ++i) {
            const QString repaint =
                QStringLiteral("repaint %1: %2 new commits").arg(i).arg(counts[i]);
            QVERIFY2(counts[i] <= 1, qPrintable(repaint));
            if (fewestTicks > 0) {
                QVERIFY2(counts[i] == 1, qPrintable(repaint));
            }
        }
        // After the first paint and the part of a frame that follows it.
        for (std::size_t i = 2; i < window.ticksPerPaint.size(); ++i) {
            const QString paint =
                QStringLiteral("paint %1: %2 ticks").arg(i).arg(window.ticksPerPaint[i]);
            QVERIFY2(window.ticksPerPaint[i] <= most, qPrintable(paint));
            QVERIFY2(window.ticksPerPaint[i] >= std::max(fewestTicks, 1), qPrintable(paint));
        }
        if (fewestTicks > 0) {
            // All but the first paint answer the compositor.
            QCOMPARE(window.paintsOnRequest + 1, static_cast<int>(window.commits.size()));
        }
    }

    // The player's changes are painted at once, whatever the rate: every repaint shows the last
    // one made before it. The ticks are still painted when the compositor requests, never more
    // than one frame's worth late. Once the pointer stops, each repaint again finds one commit.
    void thePlayerReachesTheCompositorsNextFrame_data() { pointerRates(); }
    void thePlayerReachesTheCompositorsNextFrame() {
        QFETCH(Duration, pointer);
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
            const QString repaint = QStringLiteral("repaint %1").arg(i);
            QVERIFY2(shown != window.commits.begin(), qPrintable(repaint));
            QVERIFY2(*std::prev(shown) >= *std::prev(move), qPrintable(repaint));
        }
        for (std::size_t i = 0; i < window.ticksPerPaint.size(); ++i) {
            QVERIFY2(window.ticksPerPaint[i] <= 5, qPrintable(QStringLiteral("paint %1").arg(i)));
        }
        const auto after = window.newCommitsPerRepaint(stopped + 50ms);
        QVERIFY2(after.size() > 150U, qPrintable(QString::number(after.size())));
        for (std::size_t i = 0; i + 1 < after.size(); ++i) {
            QVERIFY2(after[i] == 1,
                     qPrintable(QStringLiteral("repaint %1 after the pointer stopped").arg(i)));
        }
    }

    // When play stops, the paint of the last ticks requests one more frame, and that frame
    // requests none: nothing is requested, and nothing painted, while the window stands still.
    void aStopEndsTheRequests() {
        CompositedWindow window(25ms, 7ms);
        play(window, kStart, kStart + 2s);
        window.runUntil(kStart + 2s + 100ms);
        const std::size_t paints = window.commits.size();
        QVERIFY(!window.updateRequested);
        QVERIFY(!window.callbackAwaited);
        window.runUntil(kStart + 1h);
        QCOMPARE(window.commits.size(), paints);
        QVERIFY(!window.updateRequested);
    }

    // The compositor's frame paints what was gathered, once. A frame with nothing gathered, or
    // after the player's paint took it, paints nothing.
    void theCompositorsFramePaintsWhatWasGathered() {
        RepaintPacer pacer;
        QVERIFY2(!pacer.compositorFrameCame(), "before any change");
        QCOMPARE(pacer.changed(kStart, kInterval), Repaint::Now);
        pacer.painted();
        QVERIFY2(!pacer.compositorFrameCame(), "the first change was painted at once");
        QCOMPARE(pacer.changed(kStart + 5ms, kInterval), Repaint::AtFrameEnd);
        QCOMPARE(pacer.changed(kStart + 10ms, kInterval), Repaint::Gathered);
        QVERIFY(pacer.compositorFrameCame());
        QVERIFY2(!pacer.compositorFrameCame(), "the gathered changes were painted once");
        // Joins the paint requested.
        QCOMPARE(pacer.changed(kStart + 12ms, kInterval), Repaint::Now);
        pacer.painted();
        QCOMPARE(pacer.changed(kStart + 15ms, kInterval), Repaint::AtFrameEnd);
        pacer.changedByPlayer();
        QVERIFY2(!pacer.compositorFrameCame(), "the player's paint took the gathered changes");
        pacer.painted();
        QCOMPARE(pacer.changed(kStart + 20ms, kInterval), Repaint::AtFrameEnd);
    }
};

QTEST_GUILESS_MAIN(RepaintPacerTest)
#include "repaint_pacer_test.moc"
