#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT
# Installs the build tree into a scratch prefix and checks what a desktop expects to find there.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
id=org.zorvat.Zorvat
for file in bin/zorvat share/applications/$id.desktop share/man/man6/zorvat.6.gz \
    share/doc/zorvat/copyright share/doc/zorvat/changelog.gz \
    share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png \
    share/metainfo/$id.metainfo.xml; do
    [ -f "$prefix/$file" ] || { echo "missing: $file"; exit 1; }
done
[ -x "$prefix/bin/zorvat" ] || { echo "bin/zorvat is not executable"; exit 1; }

validated=0
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/$id.desktop"
    validated=$((validated + 1))
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/$id.metainfo.xml"
    validated=$((validated + 1))
fi
if command -v xmllint >/dev/null; then
    xmllint --noout "$prefix/share/icons/hicolor/scalable/apps/$id.svg"
fi
[ "$validated" -gt 0 ] || { echo "neither desktop-file-validate nor appstreamcli is installed"; exit 77; }
