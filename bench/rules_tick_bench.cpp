// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "play_control.h"
#include "tick.h"

#include <benchmark/benchmark.h>

namespace {

// Holds the game and counts misses; nothing else the tick might call costs anything.
class BenchWindow : public zorvat::GameWindow {
public:
    BenchWindow() : GameWindow(zorvat::referenceLayout()) {}
    std::string startCaption() const override { return "Stop"; }
    void setStartCaption(std::string_view) override {}
    void setStartBold(bool) override {}
    void setSecondsCaption(std::string_view) override {}
    void setTimerEnabled(zorvat::GameTimer, bool) override {}
    void showMessage(std::string_view) override { ++misses; }
    void terminate() override {}

    long misses = 0;
};

// Steady play: the ball in flight, bouncing off the walls and the paddle, the pointer keeping the
// paddle a little off the ball's middle so that every hit bends the ball's path.
void BM_TickSteadyPlay(benchmark::State& bench) {
    BenchWindow w;
    zorvat::Form_Load(w);
    w.game().steps.yStep = 37;
    long ticks = 0;
    for (auto _ : bench) {
        const zorvat::Body& ball = w.game().field.ball;
        zorvat::Form_MouseMove(w, 0, 0, 0, ball.Top + ball.Height / 2 + 60);
        zorvat::Timer1_Timer(w);
        benchmark::DoNotOptimize(w.game().field);
        ++ticks;
    }
    bench.counters["misses"] = static_cast<double>(w.misses);
    bench.counters["ticks"] = static_cast<double>(ticks);
}
BENCHMARK(BM_TickSteadyPlay);

// The tick alone, the paddle left where the pointer last put it.
void BM_TickOnly(benchmark::State& bench) {
    BenchWindow w;
    zorvat::Form_Load(w);
    w.game().steps.yStep = 37;
    for (auto _ : bench) {
        zorvat::Timer1_Timer(w);
        benchmark::DoNotOptimize(w.game().field);
    }
    bench.counters["misses"] = static_cast<double>(w.misses);
}
BENCHMARK(BM_TickOnly);

} // namespace

BENCHMARK_MAIN();
