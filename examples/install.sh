#!/bin/sh
# install.sh: the display step of an application's installation, run
# in the application's directory. Asks for the display adapter only
# when herc.dat records none yet, then picks the display drivers for
# the class of the choice. This example only says which drivers it
# would copy. Installed as a document, with no execute bit, it runs as
# sh install.sh.
#
# herc.dat is the installer's to create: dispset records a choice only
# in a file that exists. A new one holds FFh, no choice yet.
if [ ! -e herc.dat ]; then
    printf '\377' > herc.dat
fi
dispchk
if [ $? -eq 1 ]; then
    echo "A display is recorded already; run dispset to change it."
    exit 0
fi
dispset
status=$?
# On a terminal dispset ends its line; elsewhere it leaves that to us.
[ -t 1 ] || echo
# Only dispchk tells that the choice is recorded: Enter keeps the FFh,
# and a herc.dat that cannot be written keeps what it held (dispset
# shows 33 for it).
dispchk
if [ $? -ne 1 ]; then
    echo "No display recorded: run install.sh again."
    exit 1
fi
if [ $status -eq 0 ]; then
    echo "Copying the CGA and Hercules display drivers"
else
    echo "Copying the EGA and VGA display drivers"
fi
