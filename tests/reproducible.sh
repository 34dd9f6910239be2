#!/usr/bin/env bash
# tests/reproducible.sh [SHA256SUMS]: makes every package twice from the same
# source with reprotest, the second time at another build path and time, in
# another time zone, locale, umask, home, environment and file order
# (everything but a second build user and host name), and fails with
# diffoscope's account of any difference between the two sets. Both sets must
# also be the packages that SHA256SUMS lists (build/packages/SHA256SUMS, when
# tools/package has made them there), byte for byte. The .buildinfo files,
# which record each build with its date and environment, differ by nature, and
# SHA256SUMS with them: they are left out. Then the packages are made once
# more from a copy of the tree at a path with blanks in it, to the same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
sums=$(realpath "${1:-build/packages/SHA256SUMS}")

source=$(mktemp -d "${TMPDIR:-/tmp}/herc-reprotest-XXXXXX")
store=$(mktemp -d "${TMPDIR:-/tmp}/herc-reprotest-store-XXXXXX")
trap 'rm -rf "$source" "$store"' EXIT
git ls-files -z | xargs -0 cp --parents -t "$source"

variations=+all,-user_group,-domain_host
if [ ! -c /dev/fuse ] || ! command -v disorderfs >/dev/null; then
    variations=$variations,-fileordering
fi
reprotest --variations="$variations" --min-cpus=1 --store-dir="$store" \
    -c "python3 tools/package dist && rm dist/*.buildinfo dist/SHA256SUMS" "$source" "dist/*" \
    -- null

if [ -f "$sums" ]; then
    for build in control experiment-1; do
        dist=$store/$build/source-root/dist
        [ -d "$dist" ] || { echo "reprotest stored no $dist" >&2; exit 1; }
        grep -v '\.buildinfo$' "$sums" | (cd "$dist" && sha256sum --check --strict --quiet -)
        echo "$build: the packages of $sums, byte for byte"
    done
else
    echo "no $sums to compare with"
fi

# The same packages once more, from a copy of the tree at a path with blanks.
copy=$(mktemp -d "${TMPDIR:-/tmp}/herc copy with blanks XXXXXX")
trap 'rm -rf "$source" "$store" "$copy"' EXIT
git ls-files -z | xargs -0 cp --parents -t "$copy"
(cd "$copy" && python3 tools/package "$copy/dist" >/dev/null)
if [ -f "$sums" ]; then
    grep -v '\.buildinfo$' "$sums" | (cd "$copy/dist" && sha256sum --check --strict --quiet -)
    echo "at a path with blanks: the packages of $sums, byte for byte"
fi
