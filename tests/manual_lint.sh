#!/bin/sh
# tests/manual_lint.sh MANDOC PAGE...: mandoc's lint of the pages at its
# strictest, style included. The pages' references to one another are looked
# up among these pages alone, put with a database of their own in a folder
# below the current one: not in the machine's manual pages, where an
# installed package's pages, or an outdated database, would change the answer.
set -eu
mandoc=$1
shift
pages=$(mktemp -d ./manual-lint.XXXXXX)
trap 'rm -rf "$pages"' EXIT
for page; do
    mkdir -p "$pages/man${page##*.}"
    cp "$page" "$pages/man${page##*.}/"
done
makewhatis=$(dirname "$mandoc")/../sbin/makewhatis
[ -x "$makewhatis" ] || makewhatis=makewhatis
"$makewhatis" "$pages"
found=$(MANPATH=$(cd "$pages" && pwd) "$mandoc" -Tlint -Wstyle "$@" 2>&1 || true)
if [ -n "$found" ]; then
    printf '%s\n' "$found"
    exit 1
fi
