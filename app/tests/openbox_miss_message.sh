#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT
# The miss message under a window manager (openbox) on a private X server: the manager knows it
# as the game window's dialog (WM_TRANSIENT_FOR names the game window), it is shown over the game
# (its centre lies inside the game window), and the fixed-size game window is offered no
# maximise (_NET_WM_ALLOWED_ACTIONS, which the manager sets from the window's size hints).
#   openbox_miss_message.sh PROGRAM [SCREENSHOT]
#                                SCREENSHOT: where to save the screen while the message is open
set -uo pipefail
program=$1
screenshot=${2:-}

. "$(dirname "$0")/../../scripts/sessions/x_session.sh"
need Xvfb xdotool xprop xwininfo openbox
start_xvfb

# The manager with its default configuration, none of the caller's.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$XDG_CONFIG_HOME"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null; cleanup' EXIT
managed=
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && managed=yes && break
    sleep 0.1
done
[ -n "$managed" ] || { echo "openbox did not start"; cat "$work/openbox.log"; exit 1; }

play_to_miss "$program"

# Prints "x y width height" of a window's inside, in root coordinates.
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'
}
# The manager places the box once it maps it; wait until its place stands still.
read -r bx by bw bh < <(geometry "$box")
for _ in $(seq 20); do
    sleep 0.1
    read -r x y w h < <(geometry "$box")
    [ "$x $y $w $h" = "$bx $by $bw $bh" ] && break
    bx=$x by=$y bw=$w bh=$h
done
read -r gx gy gw gh < <(geometry "$window")
echo "game window: ${gw}x$gh at ($gx, $gy); message: ${bw}x$bh at ($bx, $by)"
[ -n "$screenshot" ] && command -v import >/dev/null && import -window root "$screenshot"

status=0
transient=$(xprop -id "$box" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*')
echo "the message's WM_TRANSIENT_FOR: ${transient:-none}; the game window: $(printf '0x%x' "$window")"
if [ -z "$transient" ] || [ $((transient)) -ne "$window" ]; then
    echo "the message is not the game window's dialog"
    status=1
fi
cx=$((bx + bw / 2)) cy=$((by + bh / 2))
if [ "$cx" -lt "$gx" ] || [ "$cx" -ge $((gx + gw)) ] || [ "$cy" -lt "$gy" ] || [ "$cy" -ge $((gy + gh)) ]; then
    echo "the message's centre ($cx, $cy) lies outside the game window"
    status=1
fi
actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
echo "$actions"
if grep -q '_NET_WM_ACTION_MAXIMIZE' <<<"$actions"; then
    echo "the fixed-size game window is offered maximise"
    status=1
elif ! grep -q '_NET_WM_ACTION_CLOSE' <<<"$actions"; then
    echo "openbox set no allowed actions on the game window"
    status=1
fi
exit "$status"
