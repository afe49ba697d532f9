#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT
# The game window's icon, with no SVG loader needed.
#   window_icon.sh x11 PROGRAM SIZES
#                                on a private X server and with no icon theme to be found, the
#                                window still carries the built-in icon (_NET_WM_ICON) at the
#                                sizes it carries (SIZES: "16 22 ...")
#   window_icon.sh wayland BUILD SIZES
#                                run inside at_spi_session.sh wayland: the installed program names
#                                itself by an application id whose desktop entry is installed and
#                                whose icon is installed as PNG at each of SIZES, which is how a
#                                Wayland desktop finds the window's icon
set -uo pipefail
mode=$1
. "$(dirname "$0")/../../scripts/sessions/x_session.sh"

read -ra sizes <<<"${3:-}"
[ ${#sizes[@]} -gt 0 ] || { echo "no icon sizes given" >&2; exit 2; }

case $mode in
x11)
    need Xvfb xdotool xprop
    start_xvfb
    mkdir "$work/no-icons"
    export XDG_DATA_DIRS="$work/no-icons" XDG_DATA_HOME="$work/no-icons"
    start_game "$2"
    # The icon follows the window's first paint: give it a few seconds.
    for _ in $(seq 50); do
        icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)')
        [ -n "$icons" ] && break
        sleep 0.1
    done
    echo "${icons:-no _NET_WM_ICON}"
    for size in "${sizes[@]}"; do
        grep -qx "Icon ($size x $size)" <<<"$icons" || { echo "no $size x $size icon"; exit 1; }
    done
    ;;
wayland)
    need file
    prefix="$work/prefix"
    cmake --install "$2" --prefix "$prefix" >/dev/null
    export XDG_DATA_DIRS="$prefix/share"
    WAYLAND_DEBUG=client "$prefix/bin/zorvat" 2>"$work/app.log" &
    app=$!
    app_id=
    # libwayland's log names the toplevel xdg_toplevel@ID up to 1.22, xdg_toplevel#ID from 1.23.
    for _ in $(seq 200); do
        app_id=$(grep -oE 'xdg_toplevel[@#][0-9]+\.set_app_id\("[^"]*"\)' "$work/app.log" |
            sed 's/.*("\(.*\)")/\1/' | head -n1)
        [ -n "$app_id" ] && break
        sleep 0.1
    done
    [ -n "$app_id" ] || { echo "the window set no application id"; tail -n 20 "$work/app.log"; exit 1; }
    echo "application id: $app_id"
    entry="$prefix/share/applications/$app_id.desktop"
    [ -f "$entry" ] || { echo "no desktop entry $app_id.desktop is installed"; exit 1; }
    icon=$(sed -n 's/^Icon=//p' "$entry")
    echo "its desktop entry's icon: $icon"
    for size in "${sizes[@]}"; do
        png="$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png"
        file -b "$png" | grep -q "^PNG image data, $size x $size," ||
            { echo "no $size x $size PNG icon: $(file -b "$png")"; exit 1; }
    done
    ;;
*)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac
