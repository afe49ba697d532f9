#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT
# The real program started with SIGHUP and SIGINT ignored, as nohup and a non-interactive shell's
# background jobs start it, on a private X server. Start-up watches both while it holds standard
# error; it must leave them ignored as it found them:
#   - once the window is shown, both are ignored, both sent leave it playing, and "Finish" ends
#     it with status 0;
#   - both sent while it starts (the X server stopped, so that it waits in the middle of start-up)
#     pass on what start-up held, leave it starting, and then it is as above.
set -uo pipefail
program=$1

. "$(dirname "$0")/../../scripts/sessions/x_session.sh"
need Xvfb xdotool
start_xvfb
# A stopped server would not end at the cleanup's SIGTERM.
trap 'kill -CONT "$xvfb" 2>/dev/null; cleanup' EXIT

fail() {
    echo "$*"
    echo "--- the program's stderr:"
    cat "$work/app.log"
    exit 1
}

# True once the command succeeds, trying for up to SECONDS.
within() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 20))); do
        "$@" && return 0
        sleep 0.05
    done
    "$@"
}

# Whether process PID ignores the signal NUMBER, by the kernel's record of its dispositions.
ignores() {
    local pid=$1 number=$2 mask
    mask=$(awk '/^SigIgn:/ { print $2 }' "/proc/$pid/status") || return 1
    (((16#$mask >> (number - 1)) & 1))
}

running() {
    kill -0 "$app" 2>/dev/null
}

# SIGHUP and SIGINT are ignored: sent, they leave the program running with its window shown;
# then "Finish" ends it with status 0.
ignores_both_then_finishes() {
    local when=$1
    for number in 1 2; do
        ignores "$app" "$number" || fail "$when, signal $number is not ignored: $(grep '^Sig' "/proc/$app/status")"
    done
    kill -HUP "$app"
    kill -INT "$app"
    sleep 0.5
    running || { wait "$app"; fail "$when, SIGHUP and SIGINT ended the program (wait status $?)"; }
    [ -n "$(game_window "$app")" ] || fail "$when, the window is gone after SIGHUP and SIGINT"
    click_command "$window" lblFinish
    ends_within "$app" 20 || fail "$when, the program is still running after the click on Finish"
    wait "$app"
    local status=$?
    app=
    [ "$status" -eq 0 ] || fail "$when, Finish ended the program with status $status"
    echo "$when: SIGHUP and SIGINT ignored, Finish ended it with status 0"
}

# Started from a shell that ignores both, as nohup leaves it for SIGHUP.
start_ignoring() {
    : >"$work/app.log"
    env --ignore-signal=HUP --ignore-signal=INT "$@" "$program" 2>>"$work/app.log" &
    app=$!
}

start_ignoring
window=$(game_window "$app")
[ -n "$window" ] || fail "the window did not appear"
ignores_both_then_finishes "with the window shown"

# Qt's plugin loader says what it loads before the display is opened: text that start-up holds.
kill -STOP "$xvfb"
start_ignoring QT_DEBUG_PLUGINS=1
holding() {
    [[ $(readlink "/proc/$app/fd/2") == /memfd:zorvat-startup-stderr* ]] &&
        [ "$(stat -L -c %s "/proc/$app/fd/2")" -gt 0 ]
}
within 20 holding || fail "start-up held nothing on standard error"
[ ! -s "$work/app.log" ] || fail "start-up wrote to stderr while it held it"
kill -HUP "$app"
kill -INT "$app"
within 5 test -s "$work/app.log" || fail "SIGHUP and SIGINT during start-up did not pass on what was held"
running || { wait "$app"; fail "SIGHUP and SIGINT during start-up ended the program (wait status $?)"; }
echo "during start-up: SIGHUP and SIGINT passed on $(wc -l <"$work/app.log") held lines"
kill -CONT "$xvfb"
window=$(game_window "$app")
[ -n "$window" ] || fail "the window did not appear after SIGHUP and SIGINT during start-up"
ignores_both_then_finishes "after SIGHUP and SIGINT during start-up"
