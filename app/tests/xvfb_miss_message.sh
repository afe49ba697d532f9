#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT
# The miss message as the player sees it on a private X server: the ball is missed, and while
# the message is open the screen must show it drawn, mostly its light background with the ink
# of its text and button; not black, and not the court showing through. Return answers it and
# the program goes on.
#   xvfb_miss_message.sh PROGRAM SCREEN_PIXELS
set -uo pipefail
program=$1
screen_pixels=$2

. "$(dirname "$0")/../../scripts/sessions/x_session.sh"
need Xvfb xdotool
start_xvfb

play_to_miss "$program"

# Drawing takes a moment after the box is mapped; a box left undrawn stays so while it is open.
painted=
for _ in $(seq 50); do
    read -r _ pixels _ light _ ink _ black < <("$screen_pixels" "$box") || break
    echo "the screen over the message: $pixels pixels, $light light, $ink ink, $black black"
    if [ $((2 * light)) -ge "$pixels" ] && [ $((100 * ink)) -ge "$pixels" ]; then
        painted=yes
        break
    fi
    sleep 0.1
done
if [ -z "$painted" ]; then
    echo "the miss message is not drawn on the screen"
    exit 1
fi

xdotool key Return
for _ in $(seq 50); do
    xdotool search --all --onlyvisible --pid "$app" --name '^Zorvat$' >/dev/null 2>&1 || break
    sleep 0.1
done
if xdotool search --all --onlyvisible --pid "$app" --name '^Zorvat$' >/dev/null 2>&1; then
    echo "Return did not answer the miss message"
    exit 1
fi
if ! kill -0 "$app" 2>/dev/null; then
    echo "the program ended when the message was answered"
    cat "$work/app.log"
    exit 1
fi
echo "the message was drawn and Return answered it"
