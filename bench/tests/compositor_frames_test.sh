#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT
# bench/compositor-frames on a recorded timeline in Weston's format: the busiest surface and
# output are chosen, each frame counts the surface's commits since the frame before, the span of
# play bounds the frames, a pointer move is followed to the frame that shows it, a surface that
# Weston describes as null is named by its number, and a recording cut off inside its last point
# reads as if it ended before it, while damage anywhere else is an error.
#   compositor_frames_test.sh COMPOSITOR_FRAMES SAMPLES_DIR
set -uo pipefail
frames=$1
sample=$2/timeline.json
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "$*"
    exit 1
}

# expect WHAT LINES... : the figures printed for the sample, below its first line.
expect() {
    local what=$1
    shift
    local want
    want=$(printf '%s\n' "$@")
    [ "$(tail -n +2 "$work/out")" = "$want" ] || fail "$what: got
$(cat "$work/out")
want
$want"
}

# Frames with 1, 2, 0, 3 and 4 new commits of the game's surface; the other surface's one commit
# falls in the frame that has none of the game's.
"$frames" --timeline "$sample" >"$work/out" || fail "the whole sample: $(cat "$work/out")"
expect "the whole sample" \
    "  compositor repaint interval p50 25.00 ms (mean 25.00 ms); window commit interval p50 10.00 ms (mean 12.22 ms)" \
    "  new commits in one compositor frame: 0 | 1 | 2 | 3+" \
    "  compositor frames: 1 | 1 | 1 | 2 (5 frames, 10 commits)" \
    "  frames that showed exactly one new commit 20.0 %; commits that no frame showed 60.0 %"
head -1 "$work/out" | grep -q ": top-level window 'Zorvat' of zorvat on headless\$" ||
    fail "surface or output: $(head -1 "$work/out")"

# From 30 ms to 100 ms: the frames at 75 and 100 ms; the one at 50 ms gathered from 25 ms on.
"$frames" --timeline "$sample" --begin 100030000000 --end 100100000000 >"$work/out" ||
    fail "a span: $(cat "$work/out")"
expect "a span" \
    "  compositor repaint interval p50 25.00 ms (mean 25.00 ms); window commit interval p50 7.50 ms (mean 15.00 ms)" \
    "  new commits in one compositor frame: 0 | 1 | 2 | 3+" \
    "  compositor frames: 1 | 0 | 0 | 1 (2 frames, 3 commits)" \
    "  frames that showed exactly one new commit 0.0 %; commits that no frame showed 66.7 %"

# Moves at 5, 28, 35, 72 and 102 ms: carried by the commits at 10, 30, 40, 80 and 105 ms, of which
# those at 30, 80 and 105 ms were followed by another before their frame; the move at 72 ms came
# before the frame at 75 ms and was shown only at 100 ms.
"$frames" --timeline "$sample" --moves "$2/timeline-moves.txt" >"$work/out" || fail "moves: $(cat "$work/out")"
expect "moves" \
    "  compositor repaint interval p50 25.00 ms (mean 25.00 ms); window commit interval p50 10.00 ms (mean 12.22 ms)" \
    "  new commits in one compositor frame: 0 | 1 | 2 | 3+" \
    "  compositor frames: 1 | 1 | 1 | 2 (5 frames, 10 commits)" \
    "  frames that showed exactly one new commit 20.0 %; commits that no frame showed 60.0 %" \
    "  pointer moves 5, carried by 5 commits, of which no frame showed 60.0 %; move to the frame that showed it p50 22.00 ms, p99 28.00 ms; moves that a frame beginning over 2 ms later did not show: 1"

{ cat "$sample"; printf '{ "T":[100, 150000000], "N":"core_commit_da'; } >"$work/cut.json"
"$frames" --timeline "$work/cut.json" >"$work/out" || fail "a cut recording: $(cat "$work/out")"
expect "a cut recording" \
    "  compositor repaint interval p50 25.00 ms (mean 25.00 ms); window commit interval p50 10.00 ms (mean 12.22 ms)" \
    "  new commits in one compositor frame: 0 | 1 | 2 | 3+" \
    "  compositor frames: 1 | 1 | 1 | 2 (5 frames, 10 commits)" \
    "  frames that showed exactly one new commit 20.0 %; commits that no frame showed 60.0 %"

# Weston describes a surface that has no role yet as null; it is then named by its number.
sed "s/\"desc\":\"top-level window 'Zorvat' of zorvat\"/\"desc\":null/" "$sample" >"$work/unnamed.json"
"$frames" --timeline "$work/unnamed.json" >"$work/out" || fail "an unnamed surface: $(cat "$work/out")"
head -1 "$work/out" | grep -q ": surface 1 on headless\$" || fail "an unnamed surface: $(head -1 "$work/out")"

sed '10s/"N"/"N/' "$sample" >"$work/broken.json"
if "$frames" --timeline "$work/broken.json" >"$work/out" 2>&1; then
    fail "a damaged line inside the recording was read: $(cat "$work/out")"
fi
echo "timeline figures as expected"
