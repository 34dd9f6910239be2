#!/bin/sh
# remove.sh DIRECTORY: the first step of an application's removal.
# uninstal refuses a missing directory or a bare drive with status 7,
# and an empty name, which names no drive, is refused here: the script
# then stops. This example removes nothing: it only says what it would
# remove.
uninstal "$@"
if [ $? -ne 6 ] || [ -z "$1" ]; then
    echo "Nothing removed."
    exit 1
fi
echo "Would remove $1 and everything in it."
