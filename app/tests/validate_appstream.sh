#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT
# Validates AppStream metadata as strictly as appstreamcli goes (pedantic, without the network),
# but for the homepage, which the game does not have. AppStream 1.0 warns of a missing one, and
# lets a component that has none lower that warning, as one of the few it allows to be lowered.
# AppStream 0.16 has no such check and refuses to override a finding it does not know.
#   validate_appstream.sh validate FILE
#   validate_appstream.sh validate-tree DIRECTORY   the metadata a package installs under it
set -euo pipefail
case ${1:-} in
validate | validate-tree) [ $# -eq 2 ] ;;
*) false ;;
esac || { echo "usage: $0 validate FILE | validate-tree DIRECTORY" >&2; exit 2; }

major=$(appstreamcli --version | sed -n 's/^AppStream version: \([0-9]*\)\..*/\1/p' | head -n1)
[ -n "$major" ] || { appstreamcli --version; echo "$0: appstreamcli names no version" >&2; exit 1; }
lowered=()
[ "$major" -lt 1 ] || lowered=(--override=url-homepage-missing=info)
exec appstreamcli "$1" --pedantic --no-net "${lowered[@]}" "$2"
