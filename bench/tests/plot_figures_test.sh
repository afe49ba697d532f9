#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT
# bench/plot-figures on a small run of samples: the figures with samples are drawn and those
# without are skipped, the legends give the percentiles as the benchmark takes them, the SVG
# carries its licence, and drawing the same samples again gives the same bytes.
#   plot_figures_test.sh PLOT_FIGURES SAMPLES_DIR
set -uo pipefail
plot=$1
samples=$2
/usr/bin/python3 -c 'import matplotlib' 2>/dev/null || { echo "python3-matplotlib is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "$*"
    exit 1
}

"$plot" --samples "$samples" --out "$work/first" >"$work/log" || fail "plot-figures failed: $(cat "$work/log")"
cat "$work/log"
for figure in latency tick-intervals compositor-frames; do
    [ -s "$work/first/$figure.svg" ] || fail "no $figure.svg"
done
for figure in latency-stopped paint-intervals; do
    [ ! -e "$work/first/$figure.svg" ] || fail "$figure.svg drawn without samples"
    grep -q "^$figure.svg: no samples for it, skipped\$" "$work/log" || fail "the skip of $figure is not said"
done

# As the benchmark takes them: 1 to 10 ms, the median lies halfway between the 5th and the 6th
# sample and is the 6th; the 99th percentile is the 10th.
grep -q 'game window: p50 6.00 ms, p99 10.0 ms (10)' "$work/first/latency.svg" ||
    fail "latency legend of the game: $(grep -o 'game window: [^<]*' "$work/first/latency.svg")"
grep -q 'floor widget: p50 0.070 ms, p99 0.080 ms (4)' "$work/first/latency.svg" ||
    fail "latency legend of the floor: $(grep -o 'floor widget: [^<]*' "$work/first/latency.svg")"
grep -q 'game window: p50 5.10 ms, p99 6.80 ms (5)' "$work/first/tick-intervals.svg" ||
    fail "tick legend: $(grep -o 'game window: [^<]*' "$work/first/tick-intervals.svg")"
# Each frame's new commits: the game's 1, 2, 1 and 0, the floor's five 1s.
grep -q 'game window: exactly one in 50.0 % of 4 frames' "$work/first/compositor-frames.svg" ||
    fail "frames legend of the game: $(grep -o 'game window: [^<]*' "$work/first/compositor-frames.svg")"
grep -q 'floor, paints on update requests: exactly one in 100.0 % of 5 frames' "$work/first/compositor-frames.svg" ||
    fail "frames legend of the floor: $(grep -o 'floor, [^<]*' "$work/first/compositor-frames.svg")"
sed -n 2p "$work/first/latency.svg" | grep -q 'SPDX-FileCopyrightText: 2026 The Zorvat developers' ||
    fail "no copyright line in the SVG"

"$plot" --samples "$samples" --out "$work/second" >/dev/null || fail "the second drawing failed"
diff -r "$work/first" "$work/second" >/dev/null || fail "the same samples gave different files"
echo "figures drawn, skipped and repeated as expected"
