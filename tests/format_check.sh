#!/bin/sh
# tests/format_check.sh SOURCE: every C and C++ file of the checkout, those
# that git tracks and the new ones not yet added (but not those it ignores),
# follows .clang-format, as clang-format 14 (Debian 12's) lays it out; a file
# that must not be laid out so says /* clang-format off */ itself. Each file
# that does not is named with the command that lays it out. Skipped (77)
# outside a git checkout and with another clang-format, whose layout differs.
set -eu
cd "$1"
git rev-parse >/dev/null 2>&1 || { echo "not a git checkout"; exit 77; }
version=$(clang-format --version 2>/dev/null | sed -n 's/.*version \([0-9]*\)\..*/\1/p')
[ "$version" = 14 ] || { echo "clang-format 14 is not here (found: ${version:-none})"; exit 77; }
git ls-files -z --cached --others --exclude-standard '*.c' '*.cpp' '*.h' | xargs -0 -n 1 sh -c '
    [ -e "$1" ] || exit 0 # deleted, not yet committed
    if ! clang-format --dry-run --Werror "$1" >/dev/null 2>&1; then
        echo "$1 does not follow .clang-format: clang-format -i '\''$1'\'' in the checkout lays it out"
        exit 1
    fi' check || exit 1
