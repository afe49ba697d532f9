#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT
# Runs a command in a GNOME session of its own: GNOME's shell (mutter as its compositor) headless
# and natively on Wayland, on a private D-Bus session bus, with a second private bus standing in
# for the system bus, which the shell needs. Ends with the command's status; 77 when a tool is not
# installed.
#   gnome_session.sh COMMAND [ARG...]
set -uo pipefail

# What the buses start outlives them for a moment; this shell adopts it (a child subreaper) and
# so reaps it, rather than leaving it to an init that may never do so.
if [ -z "${ZORVAT_SESSION_REAPER:-}" ] && [ -x /usr/bin/python3 ]; then
    export ZORVAT_SESSION_REAPER=$$
    exec /usr/bin/python3 -c 'import ctypes, os, sys
ctypes.CDLL(None).prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER, kept across exec
os.execv(sys.argv[1], sys.argv[1:])' "$0" "$@"
fi

need() {
    [ -x "$1" ] || command -v "$1" >/dev/null || { echo "$1 is not installed"; exit 77; }
}
need gnome-shell
need dbus-daemon
need dbus-send
[ -n "$(find /usr/lib -path '*/qt6/plugins/platforms/libqwayland-generic.so' -print -quit)" ] ||
    { echo "qt6-wayland is not installed"; exit 77; }
need "$1"

work=$(mktemp -d)
chmod 700 "$work"
groups=()
cleanup() {
    # Each daemon was started in a process group of its own: each is asked to end first (the
    # shell ends the services it started), then what is left of its group is ended.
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

fail() {
    echo "$1"
    shift
    for log in "$@"; do
        [ -f "$log" ] && sed 's/^/    /' "$log" | tail -n 30
    done
    exit 1
}

# Nothing of the caller's desktop may leak in.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS DBUS_SYSTEM_BUS_ADDRESS \
    AT_SPI_BUS_ADDRESS
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings" "$XDG_CACHE_HOME"
# The session's settings, read by the shell at start: no animation to wait for, no notification
# banner over the windows (the shell warns that it runs without a display manager), and no hot
# corner to open the overview when the pointer is taken to the screen's corner.
export GSETTINGS_BACKEND=keyfile
cat >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile" <<'EOF'
[org/gnome/desktop/interface]
enable-animations=false
enable-hot-corners=false

[org/gnome/desktop/notifications]
show-banners=false
EOF
# A shell that crashes while it is ended leaves no core behind.
ulimit -c 0

start_bus() {
    setsid dbus-daemon --session --nofork --print-address=3 3>"$work/$1" 2>"$work/$1.log" &
    groups+=($!)
    wait_for "$work/$1" || fail "a private D-Bus bus did not start" "$work/$1.log"
}
start_bus bus
start_bus system-bus
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
DBUS_SYSTEM_BUS_ADDRESS=$(head -n1 "$work/system-bus")
export DBUS_SESSION_BUS_ADDRESS DBUS_SYSTEM_BUS_ADDRESS

socket=zorvat-test-$$
setsid gnome-shell --headless --wayland --no-x11 --wayland-display="$socket" \
    --virtual-monitor 1280x800 >"$work/shell.log" 2>&1 &
groups+=($!)
shell=$!

has_owner() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}
# The shell is ready once its screenshot interface is on the bus.
for _ in $(seq 300); do
    has_owner org.gnome.Shell.Screenshot && has_owner org.gnome.Mutter.RemoteDesktop &&
        [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    kill -0 "$shell" 2>/dev/null || fail "GNOME's shell ended at start" "$work/shell.log"
    sleep 0.1
done
has_owner org.gnome.Shell.Screenshot || fail "GNOME's shell did not start" "$work/shell.log"
export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland

"$@"
status=$?
if [ "$status" -ne 0 ]; then
    sed 's/^/    gnome-shell: /' "$work/shell.log" | tail -n 20
fi
exit "$status"
