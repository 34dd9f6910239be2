#!/bin/sh
# remove.sh DIRECTORY: the first step of an application's removal.
# uninstal refuses a missing directory or a bare drive with status 7.
# It vets drive forms only, so the rest is refused here: an empty name,
# which names no drive, and the root of the file system (/, or any
# number of slashes alone). The script then stops. This example removes
# nothing: it only says what it would remove. printf prints the name as
# it is, where echo would read its backslashes as escapes. Installed as
# a document, with no execute bit, it runs as sh remove.sh DIRECTORY.
uninstal "$@"
status=$?
slashes_removed=$(printf '%s' "$1" | tr -d /)
if [ $status -ne 6 ] || [ -z "$slashes_removed" ]; then
    echo "Nothing removed."
    exit 1
fi
printf 'Would remove %s and everything in it.\n' "$1"
