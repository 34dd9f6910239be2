@ECHO OFF
REM INSTALL.BAT: the display step of an application's installation, run
REM in the application's directory. Asks for the display adapter only
REM when HERC.DAT records none yet, then picks the display drivers for
REM the class of the choice. This example only says which drivers it
REM would copy.
REM
REM HERC.DAT is the installer's to create: DISPSET records a choice only
REM in a file that exists. A new one is a copy of NOCHOICE.DAT, which the
REM application ships beside this file: one byte, FFh, no choice yet. Its
REM name is the programs' own, herc.dat, in lower case, where names have
REM case. Only cmd.exe sets OS to Windows_NT, and only it knows %~dp0,
REM the folder of this file, where it looks for NOCHOICE.DAT too.
IF EXIST HERC.DAT GOTO ASK
IF EXIST NOCHOICE.DAT COPY NOCHOICE.DAT herc.dat >NUL
IF EXIST HERC.DAT GOTO ASK
IF NOT "%OS%"=="Windows_NT" GOTO NOFILE
IF EXIST "%~dp0NOCHOICE.DAT" COPY "%~dp0NOCHOICE.DAT" herc.dat >NUL
IF NOT EXIST HERC.DAT GOTO NOFILE
:ASK
REM Every program exits 255 on a PC older than the 386: test it first.
DISPCHK
IF ERRORLEVEL 255 GOTO OLDPC
IF ERRORLEVEL 1 GOTO RECORDED
DISPSET
IF ERRORLEVEL 1 GOTO EGAVGA
REM Only DISPCHK tells that the choice is recorded: Enter keeps the FFh,
REM a HERC.DAT that cannot be written keeps what it held (DISPSET shows
REM 33 for it), and Ctrl-C in a console window leaves an ERRORLEVEL
REM below 0, which no IF ERRORLEVEL passes.
DISPCHK
IF NOT ERRORLEVEL 1 GOTO NOCHOICE
ECHO.
ECHO Copying the CGA and Hercules display drivers
GOTO DONE
:EGAVGA
DISPCHK
IF NOT ERRORLEVEL 1 GOTO NOCHOICE
ECHO.
ECHO Copying the EGA and VGA display drivers
GOTO DONE
:NOCHOICE
ECHO.
ECHO No display recorded: run INSTALL again.
GOTO DONE
:NOFILE
ECHO HERC.DAT is missing, and no NOCHOICE.DAT was here to make it from.
ECHO Copy INSTALL.BAT and NOCHOICE.DAT into the application's directory
ECHO and run INSTALL there.
GOTO DONE
:OLDPC
ECHO This computer needs an 80386 or later.
GOTO DONE
:RECORDED
ECHO A display is recorded already; run DISPSET to change it.
:DONE
