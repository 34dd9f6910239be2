#!/bin/sh
# remove.sh DIRECTORY: the first step of an application's removal.
# It goes on only for the folder that the application's installer made:
# one that holds herc.dat, as install.sh leaves it there. uninstal
# refuses a missing name and the bare drives C:, D: and E: with status
# 7; this script refuses the rest: more than one name, an empty name, a
# name that leads to no folder, a folder without herc.dat, and the root
# of the file system however it is named (/, //., /tmp/.., a link to
# /), even where it holds herc.dat, so that an application installed
# there is not removed with the system. The folder is judged where the
# name leads, not by its spelling. The script then stops. This example
# removes nothing: it only says what it would remove. printf prints the
# name as it is, where echo would read its backslashes as escapes.
# Installed as a document, with no execute bit, it runs as
# sh remove.sh DIRECTORY.
if [ $# -gt 1 ]; then
    echo "Nothing removed."
    exit 1
fi
uninstal "$@"
if [ $? -ne 6 ] || [ -z "$1" ]; then
    echo "Nothing removed."
    exit 1
fi
# The folder itself: ./ keeps a relative name from CDPATH's search and
# from cd's - (the previous folder); -P follows every symbolic link.
case $1 in
/*) name=$1 ;;
*) name=./$1 ;;
esac
if ! folder=$(CDPATH= cd -P -- "$name" 2>/dev/null && pwd -P) ||
    [ "$folder" = / ] || [ ! -f "$folder/herc.dat" ]; then
    echo "Nothing removed."
    exit 1
fi
printf 'Would remove %s and everything in it.\n' "$1"
