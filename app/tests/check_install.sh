#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT
# Installs the build tree into scratch prefixes and checks what a desktop expects to find there:
# the files, valid, and a desktop entry that names the program so that a session finds it
# wherever the prefix is.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
id=org.zorvat.Zorvat
entry=share/applications/$id.desktop

validated=0
have_glib=
if /usr/bin/python3 -c 'import gi; gi.require_version("Gio", "2.0")' 2>/dev/null; then
    have_glib=yes
fi

# The program GLib, and so GNOME's shell, starts for the entry ENTRY, with nothing of the prefix on
# PATH; it fails where GLib ignores the entry, as it does when it finds no program for its Exec.
glib_program() {
    PATH=/usr/bin:/bin /usr/bin/python3 - "$1" <<'PYTHON'
import sys
import gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib
try:
    info = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])
except TypeError:
    sys.exit("GLib ignores the desktop entry")
print(GLib.shell_parse_argv(info.get_commandline())[1][0])
PYTHON
}

# Installs into PREFIX and checks the files there.
check_prefix() {
    local prefix=$1 file
    cmake --install "$build" --prefix "$prefix" >/dev/null
    for file in bin/zorvat $entry share/man/man6/zorvat.6.gz \
        share/doc/zorvat/copyright share/doc/zorvat/changelog.gz \
        share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png \
        share/metainfo/$id.metainfo.xml; do
        [ -f "$prefix/$file" ] || { echo "missing: $file"; exit 1; }
    done
    [ -x "$prefix/bin/zorvat" ] || { echo "bin/zorvat is not executable"; exit 1; }
    # Validators take Terminal=true as well, and a desktop would open a terminal for the game.
    [ "$(sed -n 's/^Terminal=//p' "$prefix/$entry")" = false ] ||
        { echo "the desktop entry does not say Terminal=false"; exit 1; }

    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$prefix/$entry"
        validated=$((validated + 1))
    fi
    if command -v appstreamcli >/dev/null; then
        "$(dirname "$0")/validate_appstream.sh" validate "$prefix/share/metainfo/$id.metainfo.xml"
        validated=$((validated + 1))
    fi
    if command -v xmllint >/dev/null; then
        xmllint --noout "$prefix/share/icons/hicolor/scalable/apps/$id.svg"
    fi
    if [ -n "$have_glib" ]; then
        program=$(glib_program "$prefix/$entry") || { grep '^Exec=' "$prefix/$entry"; exit 1; }
        [ "$program" = "$prefix/bin/zorvat" ] || {
            echo "GLib starts $program for the entry installed in $prefix"; exit 1; }
        echo "GLib starts $program"
    fi
}

# A prefix of the user's, and one whose name needs the entry's quoting.
check_prefix "$scratch/plain"
check_prefix "$scratch/"'a prefix with "quotes", $dollar and `back quotes`'

# Every installed file's mode, whatever the umask of the install: the program and the directories
# the install made 755, the rest 644, so that every user can read them and only their owner write
# them. A directory that holds another program's file keeps its own mode.
check_modes() {
    local mask=$1 prefix=$scratch/$2 file mode expected files dir
    local shared=$prefix/share/icons/hicolor/48x48/apps
    # Made as another program would have, whatever the umask the tests run under.
    (umask 022 && mkdir -p "$shared") && touch "$shared/another.png" && chmod 700 "$shared"
    (umask "$mask" && cmake --install "$build" --prefix "$prefix" >/dev/null)
    # The manifest's last line has no line end of its own.
    mapfile -t files < <(cat "$build/install_manifest.txt"; echo)
    for file in "${files[@]}"; do
        [ -n "$file" ] || continue
        mode=$(stat -c %a "$file")
        expected=644
        [ "$file" != "$prefix/bin/zorvat" ] || expected=755
        [ "$mode" = "$expected" ] ||
            { echo "installed with umask $mask, ${file#"$prefix"/} has mode $mode, not $expected"; exit 1; }
    done
    while IFS= read -r dir; do
        expected=755
        [ "$dir" != "$shared" ] || expected=700
        mode=$(stat -c %a "$dir")
        [ "$mode" = "$expected" ] ||
            { echo "installed with umask $mask, ${dir#"$prefix"/}/ has mode $mode, not $expected"; exit 1; }
    done < <(find "$prefix" -type d)
    echo "umask $mask: every installed file and directory of its mode"
}
# The second prefix's name is also a pattern, which matches none of its directories.
check_modes 077 umask077
check_modes 000 'umask[000]*'

# A prefix that was there before is the installer's: it keeps its mode, though it holds nothing
# but what the install put there.
check_prefix_kept() {
    local prefix=$scratch/kept mode
    mkdir -m 700 "$prefix"
    cmake --install "$build" --prefix "$prefix" >/dev/null
    mode=$(stat -c %a "$prefix")
    [ "$mode" = 700 ] || { echo "the prefix that was there has mode $mode, not 700"; exit 1; }
    mode=$(stat -c %a "$prefix/share")
    [ "$mode" = 755 ] || { echo "share/, which the install made, has mode $mode, not 755"; exit 1; }
    echo "the prefix that was there kept its mode"
}
check_prefix_kept

# A staging tree named from the working directory, as DESTDIR may be: made every user's too.
check_relative_destdir() {
    local tree dir mode
    tree=$(cd "$build" && pwd)
    (cd "$scratch" && umask 077 && DESTDIR=stage cmake --install "$tree" --prefix /usr >/dev/null)
    while IFS= read -r dir; do
        mode=$(stat -c %a "$dir")
        [ "$mode" = 755 ] || { echo "DESTDIR=stage: ${dir#"$scratch"/} has mode $mode, not 755"; exit 1; }
    done < <(find "$scratch/stage/usr" -type d)
    echo "DESTDIR=stage: every directory of the staged tree 755"
}
check_relative_destdir

# A directory of the prefix that links to another elsewhere: that one keeps its mode, and what the
# install made in it is every user's.
check_linked_directory() {
    local prefix=$scratch/linked target=$scratch/elsewhere-man mode
    mkdir -p "$prefix/share" && mkdir -m 700 "$target" && ln -s "$target" "$prefix/share/man"
    (umask 077 && cmake --install "$build" --prefix "$prefix" >/dev/null)
    mode=$(stat -c %a "$target")
    [ "$mode" = 700 ] || { echo "share/man's target has mode $mode, not 700"; exit 1; }
    mode=$(stat -c %a "$target/man6")
    [ "$mode" = 755 ] || { echo "share/man/man6, made by the install, has mode $mode, not 755"; exit 1; }
    echo "the directory share/man links to kept its mode"
}
check_linked_directory

# Each character the entry's format reserves, alone in the program's directory: the Exec the entry
# gets, written as the format says (the path quoted, a quoted argument's escapes, then a string
# value's), valid, and the program GLib starts from it. The entry is made as the install makes it.
exec_for() {
    local program_dir=$1
    rm -rf "$scratch/entries"
    cmake -D "ZORVAT_DESKTOP_ENTRY=$source/app/data/$id.desktop" \
        -D "ZORVAT_DESKTOP_ENTRY_DIR=$scratch/entries" -D "ZORVAT_PROGRAM_DIR=$program_dir" \
        -P "$source/app/install_desktop_entry.cmake" >/dev/null
}
quoted=0
exec_case() {
    local name=$1 char=$2 written=$3 quote=${4-\"} dir
    dir=$scratch/reserved/a${char}b/bin
    mkdir -p "$dir"
    ln -sf "$scratch/plain/bin/zorvat" "$dir/zorvat"
    exec_for "$dir"
    local got expected="$quote$scratch/reserved/a${written}b/bin/zorvat$quote"
    got=$(sed -n 's/^Exec=//p' "$scratch/entries/$id.desktop")
    [ "$got" = "$expected" ] || { echo "$name: Exec=$got, expected Exec=$expected"; exit 1; }
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$scratch/entries/$id.desktop" || { echo "$name: not valid"; exit 1; }
    fi
    if [ -n "$have_glib" ]; then
        program=$(glib_program "$scratch/entries/$id.desktop") || { echo "$name: $program"; exit 1; }
        [ "$program" = "$dir/zorvat" ] || { echo "$name: GLib starts $program"; exit 1; }
    fi
    [ -z "$quote" ] || quoted=$((quoted + 1))
}
source=$(cd "$(dirname "$0")/../.." && pwd)
exec_case space ' ' ' '
exec_case tab $'\t' '\t'
exec_case newline $'\n' '\n'
exec_case 'double quote' '"' '\\"'
exec_case 'single quote' "'" "'"
exec_case backslash '\' '\\\\'
exec_case greater-than '>' '>'
exec_case less-than '<' '<'
exec_case tilde '~' '~'
exec_case 'vertical bar' '|' '|'
exec_case ampersand '&' '&'
exec_case semicolon ';' ';'
exec_case dollar '$' '\\$'
exec_case asterisk '*' '*'
exec_case 'question mark' '?' '?'
exec_case hash '#' '#'
exec_case 'left parenthesis' '(' '('
exec_case 'right parenthesis' ')' ')'
exec_case backtick '`' '\\`'
echo "Exec quoted for each of the $quoted reserved characters alone"
# A carriage return is no reserved character, but no string value may hold it as it is.
exec_case 'carriage return' $'\r' '\r' ''

# The entry as the Exec it holds, installed to PREFIX under DESTDIR (DESTDIR itself, where the
# files are staged, is not where they run from, and so is not named).
staged_exec() {
    local prefix=$1
    rm -rf "$scratch/stage"
    DESTDIR=$scratch/stage cmake --install "$build" --prefix "$prefix" >/dev/null
    sed -n 's/^Exec=//p' "$scratch/stage$prefix/$entry"
}
# The quoted form is the one the desktop entry format defines: a quoted argument's escapes, then
# a string value's, so that a dollar is written \\$.
while IFS=$'\t' read -r prefix expected; do
    got=$(staged_exec "$prefix")
    echo "prefix $prefix: Exec=$got"
    [ "$got" = "$expected" ] || { echo "expected Exec=$expected"; exit 1; }
done <<'CASES'
/opt/zorvat	/opt/zorvat/bin/zorvat
/opt/my "games" $x	"/opt/my \\"games\\" \\$x/bin/zorvat"
/usr/local/	zorvat
/usr	zorvat
CASES

[ "$validated" -gt 0 ] || [ -n "$have_glib" ] ||
    { echo "neither desktop-file-validate, appstreamcli nor Python's GLib is installed"; exit 77; }
