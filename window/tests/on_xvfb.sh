#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT
# Runs a test program on the X platform of a private X server, without a window manager.
#   on_xvfb.sh PROGRAM [ARGUMENT...]
set -uo pipefail

. "$(dirname "$0")/../../scripts/sessions/x_session.sh"
need Xvfb
start_xvfb -screen 0 1280x1100x24
QT_QPA_PLATFORM=xcb "$@"
