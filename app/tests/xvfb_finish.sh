#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT
# Starts the program on a private X server, clicks "Finish" and expects it to end with status 0.
# This is the real xcb platform plugin, not the offscreen one the other tests use.
set -uo pipefail
program=$1
. "$(dirname "$0")/../../scripts/sessions/x_session.sh"

need Xvfb xdotool
start_xvfb

start_game "$program"

click_command "$window" lblFinish

# The program must end by itself; give up after 20 s.
if ! ends_within "$app" 20; then
    echo "the program is still running after the click on Finish"
    exit 1
fi
wait "$app"
status=$?
app=
cat "$work/app.log"
echo "exit status $status"
[ "$status" -eq 0 ]
