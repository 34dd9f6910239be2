#!/bin/sh
# remove.sh DIRECTORY: the first step of an application's removal.
# uninstal refuses a missing directory and the bare drives C:, D: and E:
# with status 7; it vets those drive forms alone, so the rest is refused
# here: an empty name, which names no folder, and the root of the file
# system however it is named (/, //., /tmp/.., a link to /), judged by
# the folder that the name leads to, not by its spelling. A name that
# leads to no folder is judged by its spelling: slashes alone are the
# root. The script then stops. This example removes nothing: it only
# says what it would remove. printf prints the name as it is, where echo
# would read its backslashes as escapes. Installed as a document, with
# no execute bit, it runs as sh remove.sh DIRECTORY.
uninstal "$@"
status=$?
if [ $status -ne 6 ] || [ -z "$1" ]; then
    echo "Nothing removed."
    exit 1
fi
# The folder itself: ./ keeps a relative name from CDPATH's search and
# from cd's - (the previous folder); -P follows every symbolic link.
case $1 in
/*) name=$1 ;;
*) name=./$1 ;;
esac
folder=$(CDPATH= cd -P -- "$name" 2>/dev/null && pwd -P) ||
    folder=$(printf '%s' "$1" | tr -s /)
if [ "$folder" = / ]; then
    echo "Nothing removed."
    exit 1
fi
printf 'Would remove %s and everything in it.\n' "$1"
