#!/bin/sh
# install.sh: the display step of an application's installation.
# Asks for the display adapter only when herc.dat records none yet,
# then picks the display drivers for the class of the choice. This
# example only says which drivers it would copy.
dispchk
if [ $? -eq 1 ]; then
    echo "A display is recorded already; run dispset to change it."
    exit 0
fi
dispset
status=$?
echo
# Enter keeps what herc.dat held, which may be no choice at all.
dispchk
if [ $? -ne 1 ]; then
    status=2
fi
case $status in
0) echo "Copying the CGA and Hercules display drivers" ;;
1) echo "Copying the EGA and VGA display drivers" ;;
*)
    echo "No display chosen: run install.sh again."
    exit 1
    ;;
esac
