// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "fake_window.h"
#include "play_control.h"
#include "tick.h"

#include <benchmark/benchmark.h>

namespace {

// The tests' window; what it records of each miss costs nothing measurable beside the tick.
using zorvat::testing::FakeWindow;

// The game loaded and its ball sent a little aslant, so that it meets the walls as well.
void serveAslant(FakeWindow& w) {
    zorvat::Form_Load(w);
    w.game().steps.yStep = 37;
}

// Steady play: the ball in flight, bouncing off the walls and the paddle, the pointer keeping the
// paddle a little off the ball's middle so that every hit bends the ball's path.
void BM_TickSteadyPlay(benchmark::State& bench) {
    FakeWindow w;
    serveAslant(w);
    long ticks = 0;
    for (auto _ : bench) {
        const zorvat::Body& ball = w.game().field.ball;
        zorvat::Form_MouseMove(w, 0, 0, 0, ball.Top + ball.Height / 2 + 60);
        zorvat::Timer1_Timer(w);
        benchmark::DoNotOptimize(w.game().field);
        ++ticks;
    }
    bench.counters["misses"] = static_cast<double>(w.messages().size());
    bench.counters["ticks"] = static_cast<double>(ticks);
}
BENCHMARK(BM_TickSteadyPlay);

// The tick alone, the paddle left where the pointer last put it.
void BM_TickOnly(benchmark::State& bench) {
    FakeWindow w;
    serveAslant(w);
    for (auto _ : bench) {
        zorvat::Timer1_Timer(w);
        benchmark::DoNotOptimize(w.game().field);
    }
    bench.counters["misses"] = static_cast<double>(w.messages().size());
}
BENCHMARK(BM_TickOnly);

} // namespace

BENCHMARK_MAIN();
