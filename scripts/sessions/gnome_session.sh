#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT
# Runs a command in a GNOME session of its own: GNOME's shell (mutter as its compositor) headless
# and natively on Wayland, on a private D-Bus session bus, with a second private bus standing in
# for the system bus, which the shell needs. Ends with the command's status; 77 when a tool is not
# installed.
#   gnome_session.sh COMMAND [ARG...]
set -uo pipefail

. "$(dirname "$0")/private_session.sh"
fail_log_lines=30

need gnome-shell
need dbus-daemon
need dbus-send
need_qt_wayland
need "$1"

# Nothing of the caller's desktop may leak in.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS DBUS_SYSTEM_BUS_ADDRESS \
    AT_SPI_BUS_ADDRESS
private_home
mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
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

start_bus bus "a private D-Bus bus"
start_bus system-bus "a private D-Bus bus"
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
DBUS_SYSTEM_BUS_ADDRESS=$(head -n1 "$work/system-bus")
export DBUS_SESSION_BUS_ADDRESS DBUS_SYSTEM_BUS_ADDRESS

socket=zorvat-test-$$
setsid gnome-shell --headless --wayland --no-x11 --wayland-display="$socket" \
    --virtual-monitor 1280x800 >"$work/shell.log" 2>&1 &
groups+=($!)
shell=$!

# The shell is ready once its screenshot interface is on the bus.
for _ in $(seq 300); do
    has_owner org.gnome.Shell.Screenshot && has_owner org.gnome.Mutter.RemoteDesktop &&
        [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    kill -0 "$shell" 2>/dev/null || fail "GNOME's shell ended at start" "$work/shell.log"
    sleep 0.1
done
has_owner org.gnome.Shell.Screenshot || fail "GNOME's shell did not start" "$work/shell.log"
# The desktop named as a GNOME session names it: Qt 6.8 chooses its title bar by that name.
export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland XDG_CURRENT_DESKTOP=GNOME

"$@"
status=$?
if [ "$status" -ne 0 ]; then
    sed 's/^/    gnome-shell: /' "$work/shell.log" | tail -n 20
fi
exit "$status"
