#!/bin/sh
# tests/format_check.sh SOURCE: every C and C++ file that git tracks follows
# .clang-format, as clang-format 14 (Debian 12's) lays it out; a file that
# must not be laid out so says /* clang-format off */ itself. Skipped (77)
# outside a git checkout and with another clang-format, whose layout differs.
set -eu
cd "$1"
git rev-parse >/dev/null 2>&1 || { echo "not a git checkout"; exit 77; }
version=$(clang-format --version 2>/dev/null | sed -n 's/.*version \([0-9]*\)\..*/\1/p')
[ "$version" = 14 ] || { echo "clang-format 14 is not here (found: ${version:-none})"; exit 77; }
git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
