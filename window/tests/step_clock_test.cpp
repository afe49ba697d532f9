// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "step_clock.h"

#include <QString>
#include <QStringList>
#include <QTest>
#include <chrono>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using zorvat::window::StepClock;
using Time = StepClock::Clock::time_point;

namespace {

const Time kStart = Time{} + 1h;
// Steps due for longer are dropped.
constexpr auto kMostBehind = 250ms;

// Milliseconds since the start, as the logs below write them.
QString at(Time t) {
    return QString::number(std::chrono::duration<double, std::milli>(t - kStart).count());
}

// Runs the steps due by `now`, as the window does, and counts them.
std::int64_t runDue(StepClock& clock, Time now) {
    std::int64_t steps = 0;
    clock.runDue(now, [&](Time) {
        clock.take();
        ++steps;
    });
    return steps;
}

// An event that arrives at its time: every step due by then runs first, then the event.
struct Arrival {
    std::chrono::microseconds after; // the start
    const char* name;
};

// What a loop that steps on demand does with `arrivals`: the log of steps (by their points) and
// events (by their arrival), in the order they ran.
QStringList play(StepClock& clock, const QList<Arrival>& arrivals) {
    QStringList log;
    for (const Arrival& a : arrivals) {
        const Time now = kStart + a.after;
        clock.runDue(now, [&](Time point) {
            clock.take();
            log << QStringLiteral("step %1").arg(at(point));
        });
        log << QStringLiteral("%1 %2").arg(QLatin1String(a.name), at(now));
    }
    return log;
}

// Frames every 200 ms, and a last one at `last`.
QList<Arrival> framesUpTo(std::chrono::milliseconds last) {
    QList<Arrival> frames;
    for (auto at = 200ms; at < last; at += 200ms) {
        frames << Arrival{at, "frame"};
    }
    return frames << Arrival{last, "frame"};
}

// What those frames log: each after the steps due by it.
QStringList framesUpToLog(int lastMs) {
    QStringList log;
    int ms = 5;
    const auto frame = [&](int at) {
        for (; ms <= at; ms += 5) {
            log << QStringLiteral("step %1").arg(ms);
        }
        log << QStringLiteral("frame %1").arg(at);
    };
    for (int at = 200; at < lastMs; at += 200) {
        frame(at);
    }
    frame(lastMs);
    return log;
}

} // namespace

Q_DECLARE_METATYPE(Arrival)

class StepClockTest : public QObject {
    Q_OBJECT

private slots:
    // Steps run by a time: each at a whole number of steps from the start, the first one step
    // after it, and one that falls on the time itself is due. More than 250 ms of steps due are
    // dropped, none run.
    void stepsDueByATime_data() {
        QTest::addColumn<qint64>("afterStartNs");
        QTest::addColumn<qint64>("due");
        QTest::newRow("at the start") << qint64(0) << qint64(0);
        QTest::newRow("just before the first") << qint64(4'999'999) << qint64(0);
        QTest::newRow("on the first") << qint64(5'000'000) << qint64(1);
        QTest::newRow("a frame at 60 Hz") << qint64(16'666'667) << qint64(3);
        QTest::newRow("the coarse wake's 50 ms") << qint64(50'000'000) << qint64(10);
        QTest::newRow("250 ms, a step short") << qint64(249'999'999) << qint64(49);
        QTest::newRow("250 ms") << qint64(250'000'000) << qint64(50);
        QTest::newRow("a step more than 250 ms") << qint64(255'000'000) << qint64(0);
        QTest::newRow("a second") << qint64(1'000'000'000) << qint64(0);
        QTest::newRow("a day, a step short") << qint64(86'399'999'999'999) << qint64(0);
    }
    void stepsDueByATime() {
        QFETCH(qint64, afterStartNs);
        QFETCH(qint64, due);
        StepClock clock(5ms, kMostBehind);
        clock.start(kStart);
        QCOMPARE(runDue(clock, kStart + std::chrono::nanoseconds(afterStartNs)), due);
        QVERIFY(!clock.due(kStart + std::chrono::nanoseconds(afterStartNs)));
    }

    // Run a frame at a time, a minute of play takes 12 000 steps, each at its own point: none
    // drifts, however unevenly the frames come.
    void aMinuteOfFramesRunsEveryStepAtItsPoint() {
        StepClock clock(5ms, kMostBehind);
        clock.start(kStart);
        std::int64_t steps = 0;
        bool inOrder = true;
        Time frame = kStart;
        for (int i = 0; frame < kStart + 60s; ++i) {
            // 16.67 ms frames, now and then one late by 9 ms and the next early.
            frame = std::min(kStart + 60s, kStart + i * 16'666'667ns + (i % 7 == 3 ? 9ms : 0ms));
            clock.runDue(frame, [&](Time point) {
                inOrder = inOrder && point == kStart + (steps + 1) * 5ms;
                clock.take();
                ++steps;
            });
        }
        QVERIFY(inOrder);
        QCOMPARE(steps, 12'000);
        QCOMPARE(clock.next(), kStart + 60s + 5ms);
    }

    // The order the rules see: every step due by an event's arrival runs before it, each in its
    // place; a step that falls on the same instant as an event runs before the event.
    void stepsRunBeforeEachEvent_data() {
        QTest::addColumn<QList<Arrival>>("arrivals");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("a pointer move between steps")
            << QList<Arrival>{{12ms, "move"}}
            << QStringList{u"step 5"_s, u"step 10"_s, u"move 12"_s};
        QTest::newRow("a move on a step's instant")
            << QList<Arrival>{{10ms, "move"}}
            << QStringList{u"step 5"_s, u"step 10"_s, u"move 10"_s};
        QTest::newRow("moves closer than a step")
            << QList<Arrival>{{6ms, "move"}, {7ms, "move"}, {9999us, "move"}}
            << QStringList{u"step 5"_s, u"move 6"_s, u"move 7"_s, u"move 9.999"_s};
        QTest::newRow("the clock's second on a step's instant, then a frame")
            << (framesUpTo(995ms) << Arrival{1000ms, "clock"} << Arrival{1003ms, "frame"})
            << (framesUpToLog(995) << u"step 1000"_s << u"clock 1000"_s << u"frame 1003"_s);
        QTest::newRow("a clock tick late by a step and a half")
            << (framesUpTo(990ms) << Arrival{1007500us, "clock"})
            << (framesUpToLog(990)
                << u"step 995"_s << u"step 1000"_s << u"step 1005"_s << u"clock 1007.5"_s);
    }
    void stepsRunBeforeEachEvent() {
        QFETCH(QList<Arrival>, arrivals);
        QFETCH(QStringList, log);
        StepClock clock(5ms, kMostBehind);
        clock.start(kStart);
        QCOMPARE(play(clock, arrivals), log);
    }

    // A step that opens the miss message restarts the clock when the message closes: the steps
    // that were due when it opened, and those that fell while it was open, are dropped; the next
    // comes a step after the close.
    void aRestartInsideAStepDropsTheStepsDue() {
        StepClock clock(5ms, kMostBehind);
        clock.start(kStart);
        const Time close = kStart + 2s;
        QStringList log;
        clock.runDue(kStart + 20ms, [&](Time point) {
            clock.take();
            log << at(point);
            if (point == kStart + 10ms) {
                clock.restart(close);
            }
        });
        QCOMPARE(log, (QStringList{u"5"_s, u"10"_s}));
        QCOMPARE(clock.next(), close + 5ms);
        QCOMPARE(runDue(clock, close + 4999us), 0);
        QCOMPARE(runDue(clock, close + 5ms), 1);
    }

    // After a stall (the process stopped, the machine paused), the steps that fell due meanwhile
    // are dropped, as a timer that woke late would drop its missed expiries: play goes on from
    // the stall's end, a step after it, at the steady pace.
    void aStallIsNotCaughtUp() {
        StepClock clock(5ms, kMostBehind);
        clock.start(kStart);
        QCOMPARE(runDue(clock, kStart + 20ms), 4);
        const Time resumed = kStart + 20ms + 5s;
        QCOMPARE(runDue(clock, resumed), 0);
        QCOMPARE(clock.next(), resumed + 5ms);
        QCOMPARE(runDue(clock, resumed + 4999us), 0);
        QCOMPARE(runDue(clock, resumed + 5ms), 1);
        QCOMPARE(runDue(clock, resumed + 200ms), 39);
    }

    // Stopped inside a step (the player stopped play, the program ended), the clock runs no
    // more of the steps that were due.
    void aStopInsideAStepEndsTheRun() {
        StepClock clock(5ms, kMostBehind);
        clock.start(kStart);
        int steps = 0;
        clock.runDue(kStart + 100ms, [&](Time) {
            clock.take();
            if (++steps == 3) {
                clock.stop();
            }
        });
        QCOMPARE(steps, 3);
        QVERIFY(!clock.due(kStart + 100ms));
        QCOMPARE(runDue(clock, kStart + 100ms), 0);
    }

    // A step held back (delivered, not taken) ends the run rather than being offered forever;
    // it is still due.
    void aStepHeldBackEndsTheRun() {
        StepClock clock(5ms, kMostBehind);
        clock.start(kStart);
        int offered = 0;
        clock.runDue(kStart + 100ms, [&](Time) { ++offered; });
        QCOMPARE(offered, 1);
        QVERIFY(clock.due(kStart + 100ms));
        QCOMPARE(runDue(clock, kStart + 100ms), 20);
    }

    // A step taken before its point (fired by hand) is one fewer due later.
    void aStepTakenEarlyCountsAgainstTheLater() {
        StepClock clock(5ms, kMostBehind);
        clock.start(kStart);
        clock.take();
        clock.take();
        QCOMPARE(runDue(clock, kStart + 9ms), 0);
        QVERIFY(!clock.due(kStart + 10ms));
        QCOMPARE(clock.next(), kStart + 15ms);
        QCOMPARE(runDue(clock, kStart + 15ms), 1);
    }

    // Stopped, nothing is due, whatever the time.
    void stoppedRunsNothing() {
        StepClock clock(5ms, kMostBehind);
        int offered = 0;
        clock.runDue(kStart + 1h, [&](Time) { ++offered; });
        clock.start(kStart);
        clock.stop();
        clock.runDue(kStart + 1h, [&](Time) { ++offered; });
        QCOMPARE(offered, 0);
        QVERIFY(!clock.running());
        QCOMPARE(runDue(clock, kStart + 1h), 0);
    }
};

QTEST_GUILESS_MAIN(StepClockTest)
#include "step_clock_test.moc"
