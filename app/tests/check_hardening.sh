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
check "fortified libc calls (__*_chk imported)" \
    eval 'grep -v __stack_chk_fail <<<"$imports" | grep -Eq "^__[a-z0-9_]+_chk$"'

if [ "$failed" -ne 0 ]; then
    echo "The installed program lacks hardening: $program" >&2
    exit 1
fi
