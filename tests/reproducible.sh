#!/usr/bin/env bash
# tests/reproducible.sh: makes every package twice from the same source with
# reprotest, the second time at another build path and time, in another time
# zone, locale, umask, home, environment and file order (everything but a
# second build user and host name), and fails with diffoscope's account of any
# difference between the two sets.
set -euo pipefail
cd "$(dirname "$0")/.."

source=$(mktemp -d /tmp/herc-reprotest-XXXXXX)
trap 'rm -rf "$source"' EXIT
git ls-files -z | xargs -0 cp --parents -t "$source"

variations=+all,-user_group,-domain_host
if [ ! -c /dev/fuse ] || ! command -v disorderfs >/dev/null; then
    variations=$variations,-fileordering
fi
reprotest --variations="$variations" --min-cpus=1 \
    -c "python3 tools/package dist" "$source" "dist/*" -- null
