@ECHO OFF
REM REMOVE.BAT DIRECTORY: the first step of an application's removal.
REM UNINSTAL refuses a missing directory or a bare drive with ERRORLEVEL 7 (and
REM a PC older than the 386 with 255), and this file then stops. This example
REM removes nothing: it only says what it would remove.
UNINSTAL %1
IF ERRORLEVEL 7 GOTO STOP
ECHO Would remove %1 and everything in it.
GOTO END
:STOP
ECHO Nothing removed.
:END
