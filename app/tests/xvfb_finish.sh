#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT
# Starts the program on a private X server, clicks "Finish" and expects it to end with status 0.
# This is the real xcb platform plugin, not the offscreen one the other tests use.
set -uo pipefail
program=$1

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done

work=$(mktemp -d)
xvfb=
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number once it accepts connections.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
read -r -t 20 number <"$work/display" || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$number"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

"$program" 2>"$work/app.log" &
app=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Zorvat - By: Marrowick$' | head -n1)
if [ -z "$window" ]; then
    echo "the window did not appear"
    cat "$work/app.log"
    exit 1
fi

# The middle of "Finish": the frame at (0, 6840) twips, the label at (6120, 240) in it,
# 555 x 225 twips, 15 twips a pixel.
x=$(( (6120 + 555 / 2) / 15 ))
y=$(( (6840 + 240 + 225 / 2) / 15 ))
xdotool mousemove --window "$window" "$x" "$y" click 1

# The program must end by itself; give up after 20 s.
for _ in $(seq 200); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app" 2>/dev/null; then
    echo "the program is still running after the click on Finish"
    exit 1
fi
wait "$app"
status=$?
app=
cat "$work/app.log"
echo "exit status $status"
[ "$status" -eq 0 ]
