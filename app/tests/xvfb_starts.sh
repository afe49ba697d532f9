#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT
# The real program on a private X server that resets whenever its last client leaves, as xinit,
# startx and kiosk sessions run it (Xvfb without -noreset).
#   starts N  start it N times; each time the window must appear, a click on "Finish" must end it
#             with status 0, and nothing may be written to stderr (XDG_RUNTIME_DIR is unset);
#             then once more with XDG_RUNTIME_DIR naming a directory that is not there, which
#             must still not be there afterwards, and once with stderr closed.
#   refused   a server that refuses the connection: exactly one line on stderr, naming the
#             server's reason, and status 1.
set -uo pipefail
program=$1
mode=$2
count=${3:-1}

. "$(dirname "$0")/../../scripts/sessions/x_session.sh"
need Xvfb xdotool xauth mcookie

# The server takes every cookie in the file it is given; a client looks for one under the
# display's name.
cookie=$(mcookie)
xauth -q -f "$work/server-cookie" add :0 . "$cookie" 2>/dev/null
start_xvfb -auth "$work/server-cookie"
xauth -q -f "$work/cookie" add "$DISPLAY" . "$cookie" 2>/dev/null

# Starts the program with the given environment changes, clicks "Finish" once the window is
# there and prints the exit status; the program's stderr goes to $work/app.log, or is closed
# when $CLOSE_STDERR is set.
start_and_finish() {
    if [ -n "${CLOSE_STDERR:-}" ]; then
        env "$@" "$program" 2>&- &
    else
        env "$@" "$program" 2>"$work/app.log" &
    fi
    app=$!
    local window
    window=$(game_window "$app")
    if [ -z "$window" ]; then
        kill "$app" 2>/dev/null
        wait "$app" 2>/dev/null
        app=
        echo "no window"
        return
    fi
    click_command "$window" lblFinish
    if ! ends_within "$app" 20; then
        kill "$app"
        wait "$app" 2>/dev/null
        app=
        echo "still running after Finish"
        return
    fi
    wait "$app"
    echo "status $?"
    app=
}

case $mode in
starts)
    export XAUTHORITY="$work/cookie"
    # Without a session bus, Qt's D-Bus would start one through dbus-launch, which stays
    # connected to the display and so keeps the server from resetting between the starts.
    export DBUS_SESSION_BUS_ADDRESS=disabled:
    failed=0
    for i in $(seq "$count"); do
        result=$(start_and_finish -u XDG_RUNTIME_DIR)
        if [ "$result" != "status 0" ] || [ -s "$work/app.log" ]; then
            echo "start $i: $result; stderr:"
            cat "$work/app.log"
            failed=$((failed + 1))
        fi
    done
    echo "$((count - failed)) of $count starts opened the window and finished with status 0"

    runtime="$work/runtime-not-there"
    result=$(start_and_finish XDG_RUNTIME_DIR="$runtime")
    if [ "$result" != "status 0" ] || [ -s "$work/app.log" ] || [ -e "$runtime" ]; then
        echo "with XDG_RUNTIME_DIR=$runtime: $result; created: $([ -e "$runtime" ] && echo yes || echo no); stderr:"
        cat "$work/app.log"
        failed=$((failed + 1))
    fi

    # Nothing to hold standard error in when it is closed; the game plays all the same.
    # Qt's debug lines of its plugin loading give the hold something to pass on.
    result=$(CLOSE_STDERR=1 start_and_finish QT_LOGGING_RULES=qt.qpa.plugin.debug=true)
    if [ "$result" != "status 0" ]; then
        echo "with stderr closed: $result"
        failed=$((failed + 1))
    fi
    [ "$failed" -eq 0 ]
    ;;
refused)
    : >"$work/no-cookie"
    XAUTHORITY="$work/no-cookie" timeout 20 "$program" 2>"$work/app.log"
    status=$?
    cat "$work/app.log"
    echo "exit status $status"
    [ "$status" -eq 1 ] || exit 1
    [ "$(wc -l <"$work/app.log")" -eq 1 ] || { echo "not exactly one line"; exit 1; }
    grep -q '^zorvat: no display to open the window on (cannot connect to the X display ":'"$number"'"; Authorization required' \
        "$work/app.log" || { echo "the line does not give the server's reason"; exit 1; }
    ;;
*)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac
