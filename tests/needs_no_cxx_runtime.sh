#!/bin/sh
# Fails when a program would load the C++ runtime (libstdc++ or libgcc_s), and
# when a program is missing or readelf cannot read it: each one named must be
# shown to need no such library.
if [ $# -eq 0 ]; then
    echo "usage: needs_no_cxx_runtime.sh PROGRAM..." >&2
    exit 2
fi
status=0
for program in "$@"; do
    if [ ! -f "$program" ]; then
        echo "$program: no such program" >&2
        status=1
        continue
    fi
    if ! dynamic=$(readelf -d "$program"); then
        echo "$program: readelf cannot read it" >&2
        status=1
        continue
    fi
    needed=$(printf '%s\n' "$dynamic" | grep -E 'NEEDED.*(libstdc\+\+|libgcc_s)')
    if [ -n "$needed" ]; then
        printf '%s needs the C++ runtime:\n%s\n' "$program" "$needed" >&2
        status=1
    fi
done
exit $status
