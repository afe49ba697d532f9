#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT
# Runs a command in a desktop session of its own, as a screen reader user has it: a display
# (a private X server, or a headless Wayland compositor), a private D-Bus session bus and the
# accessibility bus on it. Ends with the command's status; 77 when a tool is not installed.
#   at_spi_session.sh x11|wayland|kwin COMMAND [ARG...]
#     x11      a private Xvfb
#     wayland  a headless Weston; QT_QPA_PLATFORM=wayland
#     kwin     KWin's Wayland compositor on a virtual output, with Xwayland: the command is its
#              session and is given WAYLAND_DISPLAY and DISPLAY; it chooses the platform itself.
#              KWin's scripts print to $ZORVAT_KWIN_LOG, and it takes screenshots for any caller.
set -uo pipefail

. "$(dirname "$0")/private_session.sh"

mode=$1
shift

need dbus-daemon
need dbus-send
need /usr/libexec/at-spi-bus-launcher
need /usr/libexec/at-spi2-registryd
case $mode in
x11) need Xvfb ;;
wayland | kwin)
    [ "$mode" = wayland ] && need weston
    [ "$mode" = kwin ] && need kwin_wayland && need Xwayland
    need_qt_wayland
    ;;
*) echo "unknown session kind: $mode" >&2; exit 2 ;;
esac
need "$1"

# Runs the command as the session of a headless KWin and ends with its status. KWin ends with it.
run_kwin_session() {
    # The installed program carries the file capability cap_sys_resource, which a container
    # cannot grant: there exec fails with status 126. A copy carries no capability.
    cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
    # KWin starts its session as one program without arguments, and drops what it writes.
    {
        echo '#!/bin/bash'
        printf '%q ' "$@"
        printf '>%q 2>&1\necho $? >%q\n' "$work/session.log" "$work/session-status"
    } >"$work/session"
    chmod +x "$work/session"
    export ZORVAT_KWIN_LOG=$work/kwin.log
    # Its own window decorations are those of a default Plasma session (Breeze, where installed).
    # Its Xwayland listens on a display claimed for it that takes no other server's socket.
    env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
        QT_LOGGING_RULES='kwin_scripting.debug=true' \
        setsid /usr/bin/python3 "$(dirname "$0")/kwin_x_display.py" \
        "$work/kwin_wayland" --virtual --xwayland --socket "wayland-zorvat-test-$$" \
        --width 1024 --height 768 --no-lockscreen --exit-with-session="$work/session" \
        >"$work/kwin.log" 2>&1 &
    local kwin=$!
    groups+=("$kwin")
    wait "$kwin"
    local kwin_status=$?
    if [ "$kwin_status" -eq 126 ]; then
        echo "KWin cannot run here (exec failed with status 126)"
        exit 77
    fi
    [ -s "$work/session-status" ] ||
        fail "KWin ended (status $kwin_status) before its session did" "$work/kwin.log"
    cat "$work/session.log"
    local status
    status=$(cat "$work/session-status")
    [ "$status" -eq 0 ] || sed 's/^/    kwin: /' "$work/kwin.log" | grep -v '^    kwin: js: ' | tail -n 20
    return "$status"
}

# Nothing of the caller's desktop may leak in.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
private_home
export GSETTINGS_BACKEND=memory

case $mode in
x11)
    # Xvfb picks a free display itself and writes its number once it accepts connections. It
    # must not reset when its first client, the bus launcher, leaves: the program may be
    # connecting just then.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" \
        2>"$work/xvfb.log" &
    display_pid=$!
    wait_for "$work/display" || fail "Xvfb did not start" "$work/xvfb.log"
    export DISPLAY=":$(head -n1 "$work/display")"
    ;;
wayland)
    socket=zorvat-test-$$
    # Weston starts its shell's own clients; they end with its process group.
    setsid weston --backend=headless-backend.so --socket="$socket" --width=1024 --height=768 \
        --idle-time=0 --log="$work/weston.log" >/dev/null 2>&1 &
    groups+=($!)
    for _ in $(seq 200); do
        [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
        sleep 0.1
    done
    [ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "Weston did not start" "$work/weston.log"
    export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
    ;;
esac
# KWin, unlike Weston, needs the session bus when it starts; it is started last, below.

start_bus bus "the D-Bus session bus"
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

setsid /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 2>"$work/bus-launcher.log" &
groups+=($!)
# The wait asks the bus daemon who owns the launcher's name, never the name itself. A call to a
# name that no one owns yet makes the daemon start the launcher of its service file, which finds
# accessibility off in the settings; when that one takes the name first, Qt programs that ask
# whether assistive technology runs never join the accessibility bus.
for _ in $(seq 200); do
    has_owner org.a11y.Bus && break
    sleep 0.1
done
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 || fail "the accessibility bus did not start" "$work/bus-launcher.log"
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Get string:org.a11y.Status string:IsEnabled 2>&1 |
    grep -q 'boolean true' ||
    fail "the session's launcher of the accessibility bus says accessibility is off" \
        "$work/bus-launcher.log"

# Qt asks the desktop whether assistive technology runs; this session has no desktop to ask.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

if [ "$mode" = kwin ]; then
    run_kwin_session "$@"
    exit $?
fi

"$@"
status=$?
if [ "$status" -ne 0 ] && [ "$mode" = wayland ]; then
    sed 's/^/    weston: /' "$work/weston.log" | tail -n 20
fi
exit "$status"
