#!/bin/sh
# imports_kernel32_alone.sh OBJDUMP PROGRAM.exe...: each program imports from
# KERNEL32.dll and from no other DLL: no C or C++ runtime.
objdump=$1
shift
status=0
for program in "$@"; do
    dlls=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort -u | tr '\n' ' ')
    if [ "$dlls" != "KERNEL32.dll " ]; then
        echo "$program imports from: $dlls"
        status=1
    fi
done
exit $status
