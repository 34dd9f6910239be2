#!/bin/sh
# Fails when a program would load the C++ runtime.
status=0
for program in "$@"; do
    if readelf -d "$program" | grep -E 'NEEDED.*(libstdc\+\+|libgcc_s)'; then
        echo "$program needs the C++ runtime" >&2
        status=1
    fi
done
exit $status
