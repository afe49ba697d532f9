#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT
# The real program on a private X server that offers shared memory (MIT-SHM): started without
# QT_XCB_NO_MITSHM and played for a second, it has attached no shared-memory segment, which Qt's
# backing store would map into it for the window's image.
set -uo pipefail
program=$1

. "$(dirname "$0")/../../scripts/sessions/x_session.sh"
need Xvfb xdotool xdpyinfo

start_xvfb
# On a server without the extension no client gets shared memory, and the test would say nothing.
xdpyinfo -ext MIT-SHM | grep -q '^MIT-SHM version' || { echo "the server offers no MIT-SHM"; exit 77; }

unset QT_XCB_NO_MITSHM
start_game "$program"
click_command "$window" lblStart
sleep 1
# A System V segment shows in the maps as "/SYSV<key>"; one the server made and passed over the
# connection, as Xvfb does, as "/memfd:xorg".
segments=$(grep -E 'SYSV|/dev/shm/|memfd:' "/proc/$app/maps")
click_command "$window" lblFinish
ends_within "$app" 20 || echo "still running after Finish"
if [ -n "$segments" ]; then
    echo "the program mapped shared memory:"
    echo "$segments"
    exit 1
fi
echo "no shared-memory segment in the program's maps"
