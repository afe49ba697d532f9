# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT
# What the desktop sessions of the accessibility and GNOME tests share; sourced, not run, before
# the script reads its arguments. It makes $work, ends the daemons put in $groups (each the
# leader of a process group of its own) and $display_pid on exit, starts private D-Bus buses and
# asks them who owns a name.

# What the buses start outlives them for a moment; this shell adopts it (a child subreaper) and
# so reaps it, rather than leaving it to an init that may never do so.
if [ -z "${ZORVAT_SESSION_REAPER:-}" ] && [ -x /usr/bin/python3 ]; then
    export ZORVAT_SESSION_REAPER=$$
    exec /usr/bin/python3 -c 'import ctypes, os, sys
ctypes.CDLL(None).prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER, kept across exec
os.execv(sys.argv[1], sys.argv[1:])' "$0" "$@"
fi

# Exits 77, the tests' "skipped", when a tool is not installed.
need() {
    [ -x "$1" ] || command -v "$1" >/dev/null || { echo "$1 is not installed"; exit 77; }
}

need_qt_wayland() {
    [ -n "$(find /usr/lib -path '*/qt6/plugins/platforms/libqwayland-generic.so' -print -quit)" ] ||
        { echo "qt6-wayland is not installed"; exit 77; }
}

work=$(mktemp -d)
chmod 700 "$work"
display_pid=
groups=()
cleanup() {
    # First each daemon is asked to end what it launched (the accessibility bus daemon, a shell's
    # clients and services), then what is left of its group is ended.
    for group in "${groups[@]}"; do
        kill "$group" 2>/dev/null
    done
    for _ in $(seq 50); do
        alive=0
        for group in "${groups[@]}"; do
            kill -0 "$group" 2>/dev/null && alive=1
        done
        [ "$alive" -eq 0 ] && break
        sleep 0.1
    done
    for group in "${groups[@]}"; do
        kill -KILL -- "-$group" 2>/dev/null
    done
    [ -n "$display_pid" ] && kill "$display_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Waits up to 20 s for a file to be written.
wait_for() {
    for _ in $(seq 200); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# Prints MESSAGE and the logs named after it (their last $fail_log_lines lines where that is set)
# and fails the test.
fail() {
    echo "$1"
    shift
    for log in "$@"; do
        [ -f "$log" ] && sed 's/^/    /' "$log" | tail -n "${fail_log_lines:-+1}"
    done
    exit 1
}

# A home and runtime folder of the session's own in $work.
private_home() {
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
}

# Starts a private D-Bus bus, which writes its address to $work/NAME; fails with "WHAT did not
# start" when it does not.
start_bus() {
    setsid dbus-daemon --session --nofork --print-address=3 3>"$work/$1" 2>"$work/$1.log" &
    groups+=($!)
    wait_for "$work/$1" || fail "$2 did not start" "$work/$1.log"
}

# Whether a name on the session bus has an owner. The bus daemon answers; the name's own service
# file, if it has one, is not started.
has_owner() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}
