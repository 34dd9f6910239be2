#!/bin/sh
# tests/manual_lint.sh MANDOC PAGE...: mandoc's lint of the pages at its
# strictest, style included. Its one message that cannot be mended while the
# pages are built, a reference to another of these pages, which are not yet
# installed where mandoc looks, is left out.
mandoc=$1
shift
found=$("$mandoc" -Tlint -Wstyle "$@" 2>&1 |
    grep -v -E 'STYLE: referenced manual not found: Xr (dispset|dispchk|uninstal) 1|Xr herc\.dat 5')
if [ -n "$found" ]; then
    printf '%s\n' "$found"
    exit 1
fi
