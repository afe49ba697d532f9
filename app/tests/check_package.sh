#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT
# Builds the Debian package and checks its contents and the dependencies dpkg-shlibdeps found.
set -euo pipefail
build=$1
command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null || {
    echo "dpkg-dev is not installed"; exit 77; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/*.deb)
dpkg-deb --info "$deb"
depends=$(dpkg-deb --field "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins; do
    grep -q "$needed" <<<"$depends" || { echo "Depends lacks $needed: $depends"; exit 1; }
done
contents=$(dpkg-deb --contents "$deb")
for file in ./usr/bin/zorvat ./usr/share/applications/org.zorvat.Zorvat.desktop \
    ./usr/share/icons/hicolor/scalable/apps/org.zorvat.Zorvat.svg \
    ./usr/share/metainfo/org.zorvat.Zorvat.metainfo.xml; do
    grep -q " $file\$" <<<"$contents" || { echo "package lacks $file"; exit 1; }
done
