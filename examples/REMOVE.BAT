@ECHO OFF
REM REMOVE.BAT DIRECTORY: the first step of an application's removal.
REM UNINSTAL refuses a missing directory or a bare drive with
REM ERRORLEVEL 7 (and a PC older than the 386 with 255), and this file
REM then stops. This example removes nothing: it only says what it
REM would remove.
UNINSTAL %1
IF ERRORLEVEL 7 GOTO STOP
ECHO Would remove %1 and everything in it.
GOTO END
:STOP
ECHO Nothing removed.
:END
