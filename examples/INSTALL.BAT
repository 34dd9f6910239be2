@ECHO OFF
REM INSTALL.BAT: the display step of an application's installation.
REM Asks for the display adapter only when HERC.DAT records none yet,
REM then picks the display drivers for the class of the choice. This
REM example only says which drivers it would copy.
DISPCHK
IF ERRORLEVEL 1 GOTO RECORDED
DISPSET
IF ERRORLEVEL 2 GOTO NOCHOICE
IF ERRORLEVEL 1 GOTO EGAVGA
ECHO.
ECHO Copying the CGA and Hercules display drivers
GOTO DONE
:EGAVGA
REM Enter keeps the code that HERC.DAT held, which may be none at all.
DISPCHK
IF NOT ERRORLEVEL 1 GOTO NOCHOICE
ECHO.
ECHO Copying the EGA and VGA display drivers
GOTO DONE
:NOCHOICE
ECHO.
ECHO No display chosen: run INSTALL again.
GOTO DONE
:RECORDED
ECHO A display is recorded already; run DISPSET to change it.
:DONE
