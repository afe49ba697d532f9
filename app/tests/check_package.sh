#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT
# Builds the Debian package and checks its contents, the dependencies dpkg-shlibdeps found, and
# that lintian finds neither an error nor a warning in it.
#   check_package.sh BUILD [hardened]   hardened: the build is the hardened release, the one
#                                       documented for packaging, so lintian may not find a
#                                       hardening tag in it either
set -euo pipefail
build=$1
hardened=${2:-}
for tool in dpkg-deb dpkg-shlibdeps lintian; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Built under a umask that keeps everything private: the package's modes must not depend on the
# packager's.
(cd "$build" && umask 077 && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/*.deb)
dpkg-deb --info "$deb"
depends=$(dpkg-deb --field "$deb" Depends)
# Named as Debian 12 names them; the release that builds the package may name some otherwise.
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6 qt6-qpa-plugins; do
    needed=$("$(dirname "$0")/../../scripts/debian-release" package "$needed")
    grep -qw "$needed" <<<"$depends" || { echo "Depends lacks $needed: $depends"; exit 1; }
done
recommends=$(dpkg-deb --field "$deb" Recommends)
grep -qw qt6-wayland <<<"$recommends" || { echo "Recommends lacks qt6-wayland: $recommends"; exit 1; }
contents=$(dpkg-deb --contents "$deb")
if private=$(grep '^d' <<<"$contents" | grep -v '^drwxr-xr-x'); then
    echo "package directories not every user's to read:"$'\n'"$private"; exit 1
fi
for file in ./usr/games/zorvat ./usr/share/applications/org.zorvat.Zorvat.desktop \
    ./usr/share/icons/hicolor/scalable/apps/org.zorvat.Zorvat.svg \
    ./usr/share/metainfo/org.zorvat.Zorvat.metainfo.xml ./usr/share/man/man6/zorvat.6.gz \
    ./usr/share/doc/zorvat/copyright ./usr/share/doc/zorvat/changelog.gz \
    ./usr/share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/org.zorvat.Zorvat.png; do
    grep -q " $file\$" <<<"$contents" || { echo "package lacks $file"; exit 1; }
done

# The changelog's latest entry is the release being packaged.
dpkg-deb -x "$deb" "$out/root"
version=$(dpkg-deb --field "$deb" Version)
latest=$(zcat "$out/root/usr/share/doc/zorvat/changelog.gz" | head -n1)
[[ $latest == "zorvat ($version) "* ]] || {
    echo "the changelog's latest entry is not version $version: $latest"; exit 1; }

# lintian validates the installed AppStream metadata too, but with no finding lowered, and so it
# is told to let AppStream 1.0's missing homepage pass (lintian-overrides-trixie).
if command -v appstreamcli >/dev/null; then
    "$(dirname "$0")/validate_appstream.sh" validate-tree "$out/root"
fi

# /usr/games is on the PATH of every session on Debian: the entry names the program alone, as
# Debian's own entries do.
entry=$out/root/usr/share/applications/org.zorvat.Zorvat.desktop
grep -qx 'Exec=zorvat' "$entry" || { echo "the package's desktop entry has $(grep '^Exec' "$entry")"; exit 1; }
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry"
fi

# Informational tags (such as the missing hardening of a non-hardened build) do not fail.
echo "lintian:"
status=0
lintian --pedantic --display-info --display-experimental --fail-on error,warning "$deb" \
    >"$out/lintian" || status=$?
cat "$out/lintian"
[ "$status" -eq 0 ] || { echo "lintian finds errors or warnings (status $status)"; exit 1; }
if [ "$hardened" = hardened ] && grep ' hardening-' "$out/lintian"; then
    echo "lintian finds the hardened build's program not hardened"; exit 1
fi
echo "lintian: no errors, no warnings${hardened:+, no hardening tags}"
