# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT
# What the tests of the real program on a private X server share; sourced, not run. It makes
# $work, ends the server and the program it started (by their PIDs) on exit, and finds and
# clicks the game's window with xdotool.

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

# Exits 77, the tests' "skipped", when a tool is not installed.
need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
    done
}

# Starts Xvfb with the given extra arguments and points DISPLAY at it. Xvfb picks a free display
# itself and writes its number once it accepts connections. The program is left to choose its
# platform from DISPLAY alone.
start_xvfb() {
    mkfifo "$work/display"
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp "$@" 3>"$work/display" \
        2>"$work/xvfb.log" &
    xvfb=$!
    read -r -t 20 number <"$work/display" || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    export DISPLAY=":$number"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_SESSION_TYPE
}

# Prints the id of the visible window of process PID named NAME (a pattern), waiting up to
# SECONDS; prints nothing when none appears.
visible_window() {
    local pid=$1 name=$2 seconds=${3:-20}
    timeout "$seconds" xdotool search --sync --all --onlyvisible --pid "$pid" --name "$name" \
        2>/dev/null | head -n1
}

game_window() {
    visible_window "$1" '^Zorvat - By: Marrowick$'
}

# Starts PROGRAM, its stderr in $work/app.log, and sets $window to its window once that is shown;
# the test fails when none appears.
start_game() {
    "$1" 2>"$work/app.log" &
    app=$!
    window=$(game_window "$app")
    if [ -z "$window" ]; then
        echo "the window did not appear"
        cat "$work/app.log"
        exit 1
    fi
}

# Starts PROGRAM as start_game does and plays it to a miss: a click on "Start", then the paddle to
# the top of the court, where the ball is missed within a few seconds. Sets $box to the miss
# message's window; the test fails when none appears.
play_to_miss() {
    start_game "$1"
    click_command "$window" lblStart
    xdotool mousemove --window "$window" 100 100
    box=$(visible_window "$app" '^Zorvat$' 30)
    if [ -z "$box" ]; then
        echo "no miss message appeared"
        cat "$work/app.log"
        exit 1
    fi
}

# Clicks the middle of a command label of the game's window: the frame stands at (0, 6840)
# twips, the labels 240 twips down in it and 225 high, 15 twips a pixel.
click_command() {
    local window=$1 left width
    case $2 in
    lblStart) left=5280 width=480 ;;
    lblFinish) left=6120 width=555 ;;
    esac
    xdotool mousemove --window "$window" $(((left + width / 2) / 15)) \
        $(((6840 + 240 + 225 / 2) / 15)) click 1
}

# True once process PID has ended, waiting up to SECONDS.
ends_within() {
    local pid=$1 seconds=$2
    for _ in $(seq $((seconds * 10))); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    ! kill -0 "$pid" 2>/dev/null
}
