#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT
# Installs a build into a temporary prefix and checks the installed program for what a
# distribution's hardened build gives it: a position-independent executable, full RELRO, a
# non-executable stack, the stack protector and fortified libc calls.
set -euo pipefail

build=${1:?usage: check_installed.sh BUILD_DIR}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

program="$prefix/bin/zorvat"
if [ ! -x "$program" ]; then
    echo "FAIL: no program installed at bin/zorvat" >&2
    exit 1
fi

header=$(readelf --file-header --wide "$program")
dynamic=$(readelf --dynamic --wide "$program")
segments=$(readelf --segments --wide "$program")
imports=$(readelf --dyn-syms --wide "$program" | awk '$7 == "UND" { print $8 }' | sed 's/@.*//')

failed=0
check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok:   $what"
    else
        echo "FAIL: $what" >&2
        failed=1
    fi
}

check "position-independent executable (ET_DYN, PIE flag)" \
    eval 'grep -Eq "Type: +DYN" <<<"$header" && grep -Eq "FLAGS_1.*PIE" <<<"$dynamic"'
check "RELRO segment" grep -q GNU_RELRO <<<"$segments"
check "immediate binding (BIND_NOW), so the RELRO is full" \
    eval 'grep -Eq "\(FLAGS\).*BIND_NOW|FLAGS_1.*NOW" <<<"$dynamic"'
check "non-executable stack" eval 'grep -E "GNU_STACK" <<<"$segments" | grep -vq RWE'
check "stack protector (__stack_chk_fail imported)" grep -qx __stack_chk_fail <<<"$imports"
# The checked variant is imported only for a call the compiler could not prove safe; where it
# proved every call safe, the program imports none, and only the build's flags can tell that the
# sources were fortified: every compile of the build at -D_FORTIFY_SOURCE=2 or more, optimised
# (fortification needs an optimising build).
fortified_build() {
    python3 - "$build/compile_commands.json" <<'PY'
import json, re, sys
entries = json.load(open(sys.argv[1]))
def fortified(command):
    levels = [int(l) for l in re.findall(r"-D_FORTIFY_SOURCE=(\d+)", command)]
    optimised = re.findall(r"(?<!\S)-O([0-3sgz]?)(?!\S)", command)
    return bool(levels) and levels[-1] >= 2 and bool(optimised) and optimised[-1] not in ("0", "g")
sys.exit(0 if entries and all(fortified(e["command"]) for e in entries) else 1)
PY
}
check "fortified libc calls (__*_chk imported, or every call proven safe by a fortified build)" \
    eval 'grep -v __stack_chk_fail <<<"$imports" | grep -Eq "^__[a-z0-9_]+_chk$" || fortified_build'

if [ "$failed" -ne 0 ]; then
    echo "The installed program lacks hardening: $program" >&2
    exit 1
fi
