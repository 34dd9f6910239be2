@ECHO OFF
REM REMOVE.BAT DIRECTORY: the first step of an application's removal.
REM It goes on only for the folder that the application's installer
REM made: one that holds HERC.DAT, as INSTALL.BAT leaves it there.
REM UNINSTAL refuses a missing directory and the bare drives C:, D: and
REM E: with ERRORLEVEL 7 (and a PC older than the 386 with 255). This
REM file refuses the rest: a second name, an empty name, a folder that
REM does not exist or holds no HERC.DAT, and whatever names a drive's
REM root by its spelling (\, /, \. and /., and the bare drive or root of
REM any letter: F:, F:\, F:/, F:. and F:\.; under cmd.exe also whatever
REM it takes for the root of a drive: C:\ZEMB\.., c:\\), even where the
REM root holds HERC.DAT, so that an application installed there is not
REM removed with the drive. This file then stops. It removes nothing: it
REM only says what it would remove.
REM Only cmd.exe sets OS to Windows_NT, and only it knows %~1 (the name
REM without its quotation marks), %~d1 (the drive it names) and %~f1
REM (the whole path it names).
IF "%OS%"=="Windows_NT" GOTO WINDOWS
REM A DOS shell may split a name at /: C:\ZEMB/SUB gives C:\ZEMB and /SUB.
IF NOT "%2"=="" GOTO STOP
UNINSTAL %1
IF ERRORLEVEL 7 GOTO STOP
REM Not every DOS shell has FOR (DOSBox's has none), and IF tells capitals
REM from small letters: each form of each letter has a line of its own.
IF "%1"=="" GOTO STOP
IF "%1"=="""" GOTO STOP
IF "%1"=="\" GOTO STOP
IF "%1"=="/" GOTO STOP
IF "%1"=="\." GOTO STOP
IF "%1"=="/." GOTO STOP
IF "%1"=="A:" GOTO STOP
IF "%1"=="A:\" GOTO STOP
IF "%1"=="A:/" GOTO STOP
IF "%1"=="A:." GOTO STOP
IF "%1"=="A:\." GOTO STOP
IF "%1"=="a:" GOTO STOP
IF "%1"=="a:\" GOTO STOP
IF "%1"=="a:/" GOTO STOP
IF "%1"=="a:." GOTO STOP
IF "%1"=="a:\." GOTO STOP
IF "%1"=="B:" GOTO STOP
IF "%1"=="B:\" GOTO STOP
IF "%1"=="B:/" GOTO STOP
IF "%1"=="B:." GOTO STOP
IF "%1"=="B:\." GOTO STOP
IF "%1"=="b:" GOTO STOP
IF "%1"=="b:\" GOTO STOP
IF "%1"=="b:/" GOTO STOP
IF "%1"=="b:." GOTO STOP
IF "%1"=="b:\." GOTO STOP
IF "%1"=="C:" GOTO STOP
IF "%1"=="C:\" GOTO STOP
IF "%1"=="C:/" GOTO STOP
IF "%1"=="C:." GOTO STOP
IF "%1"=="C:\." GOTO STOP
IF "%1"=="c:" GOTO STOP
IF "%1"=="c:\" GOTO STOP
IF "%1"=="c:/" GOTO STOP
IF "%1"=="c:." GOTO STOP
IF "%1"=="c:\." GOTO STOP
IF "%1"=="D:" GOTO STOP
IF "%1"=="D:\" GOTO STOP
IF "%1"=="D:/" GOTO STOP
IF "%1"=="D:." GOTO STOP
IF "%1"=="D:\." GOTO STOP
IF "%1"=="d:" GOTO STOP
IF "%1"=="d:\" GOTO STOP
IF "%1"=="d:/" GOTO STOP
IF "%1"=="d:." GOTO STOP
IF "%1"=="d:\." GOTO STOP
IF "%1"=="E:" GOTO STOP
IF "%1"=="E:\" GOTO STOP
IF "%1"=="E:/" GOTO STOP
IF "%1"=="E:." GOTO STOP
IF "%1"=="E:\." GOTO STOP
IF "%1"=="e:" GOTO STOP
IF "%1"=="e:\" GOTO STOP
IF "%1"=="e:/" GOTO STOP
IF "%1"=="e:." GOTO STOP
IF "%1"=="e:\." GOTO STOP
IF "%1"=="F:" GOTO STOP
IF "%1"=="F:\" GOTO STOP
IF "%1"=="F:/" GOTO STOP
IF "%1"=="F:." GOTO STOP
IF "%1"=="F:\." GOTO STOP
IF "%1"=="f:" GOTO STOP
IF "%1"=="f:\" GOTO STOP
IF "%1"=="f:/" GOTO STOP
IF "%1"=="f:." GOTO STOP
IF "%1"=="f:\." GOTO STOP
IF "%1"=="G:" GOTO STOP
IF "%1"=="G:\" GOTO STOP
IF "%1"=="G:/" GOTO STOP
IF "%1"=="G:." GOTO STOP
IF "%1"=="G:\." GOTO STOP
IF "%1"=="g:" GOTO STOP
IF "%1"=="g:\" GOTO STOP
IF "%1"=="g:/" GOTO STOP
IF "%1"=="g:." GOTO STOP
IF "%1"=="g:\." GOTO STOP
IF "%1"=="H:" GOTO STOP
IF "%1"=="H:\" GOTO STOP
IF "%1"=="H:/" GOTO STOP
IF "%1"=="H:." GOTO STOP
IF "%1"=="H:\." GOTO STOP
IF "%1"=="h:" GOTO STOP
IF "%1"=="h:\" GOTO STOP
IF "%1"=="h:/" GOTO STOP
IF "%1"=="h:." GOTO STOP
IF "%1"=="h:\." GOTO STOP
IF "%1"=="I:" GOTO STOP
IF "%1"=="I:\" GOTO STOP
IF "%1"=="I:/" GOTO STOP
IF "%1"=="I:." GOTO STOP
IF "%1"=="I:\." GOTO STOP
IF "%1"=="i:" GOTO STOP
IF "%1"=="i:\" GOTO STOP
IF "%1"=="i:/" GOTO STOP
IF "%1"=="i:." GOTO STOP
IF "%1"=="i:\." GOTO STOP
IF "%1"=="J:" GOTO STOP
IF "%1"=="J:\" GOTO STOP
IF "%1"=="J:/" GOTO STOP
IF "%1"=="J:." GOTO STOP
IF "%1"=="J:\." GOTO STOP
IF "%1"=="j:" GOTO STOP
IF "%1"=="j:\" GOTO STOP
IF "%1"=="j:/" GOTO STOP
IF "%1"=="j:." GOTO STOP
IF "%1"=="j:\." GOTO STOP
IF "%1"=="K:" GOTO STOP
IF "%1"=="K:\" GOTO STOP
IF "%1"=="K:/" GOTO STOP
IF "%1"=="K:." GOTO STOP
IF "%1"=="K:\." GOTO STOP
IF "%1"=="k:" GOTO STOP
IF "%1"=="k:\" GOTO STOP
IF "%1"=="k:/" GOTO STOP
IF "%1"=="k:." GOTO STOP
IF "%1"=="k:\." GOTO STOP
IF "%1"=="L:" GOTO STOP
IF "%1"=="L:\" GOTO STOP
IF "%1"=="L:/" GOTO STOP
IF "%1"=="L:." GOTO STOP
IF "%1"=="L:\." GOTO STOP
IF "%1"=="l:" GOTO STOP
IF "%1"=="l:\" GOTO STOP
IF "%1"=="l:/" GOTO STOP
IF "%1"=="l:." GOTO STOP
IF "%1"=="l:\." GOTO STOP
IF "%1"=="M:" GOTO STOP
IF "%1"=="M:\" GOTO STOP
IF "%1"=="M:/" GOTO STOP
IF "%1"=="M:." GOTO STOP
IF "%1"=="M:\." GOTO STOP
IF "%1"=="m:" GOTO STOP
IF "%1"=="m:\" GOTO STOP
IF "%1"=="m:/" GOTO STOP
IF "%1"=="m:." GOTO STOP
IF "%1"=="m:\." GOTO STOP
IF "%1"=="N:" GOTO STOP
IF "%1"=="N:\" GOTO STOP
IF "%1"=="N:/" GOTO STOP
IF "%1"=="N:." GOTO STOP
IF "%1"=="N:\." GOTO STOP
IF "%1"=="n:" GOTO STOP
IF "%1"=="n:\" GOTO STOP
IF "%1"=="n:/" GOTO STOP
IF "%1"=="n:." GOTO STOP
IF "%1"=="n:\." GOTO STOP
IF "%1"=="O:" GOTO STOP
IF "%1"=="O:\" GOTO STOP
IF "%1"=="O:/" GOTO STOP
IF "%1"=="O:." GOTO STOP
IF "%1"=="O:\." GOTO STOP
IF "%1"=="o:" GOTO STOP
IF "%1"=="o:\" GOTO STOP
IF "%1"=="o:/" GOTO STOP
IF "%1"=="o:." GOTO STOP
IF "%1"=="o:\." GOTO STOP
IF "%1"=="P:" GOTO STOP
IF "%1"=="P:\" GOTO STOP
IF "%1"=="P:/" GOTO STOP
IF "%1"=="P:." GOTO STOP
IF "%1"=="P:\." GOTO STOP
IF "%1"=="p:" GOTO STOP
IF "%1"=="p:\" GOTO STOP
IF "%1"=="p:/" GOTO STOP
IF "%1"=="p:." GOTO STOP
IF "%1"=="p:\." GOTO STOP
IF "%1"=="Q:" GOTO STOP
IF "%1"=="Q:\" GOTO STOP
IF "%1"=="Q:/" GOTO STOP
IF "%1"=="Q:." GOTO STOP
IF "%1"=="Q:\." GOTO STOP
IF "%1"=="q:" GOTO STOP
IF "%1"=="q:\" GOTO STOP
IF "%1"=="q:/" GOTO STOP
IF "%1"=="q:." GOTO STOP
IF "%1"=="q:\." GOTO STOP
IF "%1"=="R:" GOTO STOP
IF "%1"=="R:\" GOTO STOP
IF "%1"=="R:/" GOTO STOP
IF "%1"=="R:." GOTO STOP
IF "%1"=="R:\." GOTO STOP
IF "%1"=="r:" GOTO STOP
IF "%1"=="r:\" GOTO STOP
IF "%1"=="r:/" GOTO STOP
IF "%1"=="r:." GOTO STOP
IF "%1"=="r:\." GOTO STOP
IF "%1"=="S:" GOTO STOP
IF "%1"=="S:\" GOTO STOP
IF "%1"=="S:/" GOTO STOP
IF "%1"=="S:." GOTO STOP
IF "%1"=="S:\." GOTO STOP
IF "%1"=="s:" GOTO STOP
IF "%1"=="s:\" GOTO STOP
IF "%1"=="s:/" GOTO STOP
IF "%1"=="s:." GOTO STOP
IF "%1"=="s:\." GOTO STOP
IF "%1"=="T:" GOTO STOP
IF "%1"=="T:\" GOTO STOP
IF "%1"=="T:/" GOTO STOP
IF "%1"=="T:." GOTO STOP
IF "%1"=="T:\." GOTO STOP
IF "%1"=="t:" GOTO STOP
IF "%1"=="t:\" GOTO STOP
IF "%1"=="t:/" GOTO STOP
IF "%1"=="t:." GOTO STOP
IF "%1"=="t:\." GOTO STOP
IF "%1"=="U:" GOTO STOP
IF "%1"=="U:\" GOTO STOP
IF "%1"=="U:/" GOTO STOP
IF "%1"=="U:." GOTO STOP
IF "%1"=="U:\." GOTO STOP
IF "%1"=="u:" GOTO STOP
IF "%1"=="u:\" GOTO STOP
IF "%1"=="u:/" GOTO STOP
IF "%1"=="u:." GOTO STOP
IF "%1"=="u:\." GOTO STOP
IF "%1"=="V:" GOTO STOP
IF "%1"=="V:\" GOTO STOP
IF "%1"=="V:/" GOTO STOP
IF "%1"=="V:." GOTO STOP
IF "%1"=="V:\." GOTO STOP
IF "%1"=="v:" GOTO STOP
IF "%1"=="v:\" GOTO STOP
IF "%1"=="v:/" GOTO STOP
IF "%1"=="v:." GOTO STOP
IF "%1"=="v:\." GOTO STOP
IF "%1"=="W:" GOTO STOP
IF "%1"=="W:\" GOTO STOP
IF "%1"=="W:/" GOTO STOP
IF "%1"=="W:." GOTO STOP
IF "%1"=="W:\." GOTO STOP
IF "%1"=="w:" GOTO STOP
IF "%1"=="w:\" GOTO STOP
IF "%1"=="w:/" GOTO STOP
IF "%1"=="w:." GOTO STOP
IF "%1"=="w:\." GOTO STOP
IF "%1"=="X:" GOTO STOP
IF "%1"=="X:\" GOTO STOP
IF "%1"=="X:/" GOTO STOP
IF "%1"=="X:." GOTO STOP
IF "%1"=="X:\." GOTO STOP
IF "%1"=="x:" GOTO STOP
IF "%1"=="x:\" GOTO STOP
IF "%1"=="x:/" GOTO STOP
IF "%1"=="x:." GOTO STOP
IF "%1"=="x:\." GOTO STOP
IF "%1"=="Y:" GOTO STOP
IF "%1"=="Y:\" GOTO STOP
IF "%1"=="Y:/" GOTO STOP
IF "%1"=="Y:." GOTO STOP
IF "%1"=="Y:\." GOTO STOP
IF "%1"=="y:" GOTO STOP
IF "%1"=="y:\" GOTO STOP
IF "%1"=="y:/" GOTO STOP
IF "%1"=="y:." GOTO STOP
IF "%1"=="y:\." GOTO STOP
IF "%1"=="Z:" GOTO STOP
IF "%1"=="Z:\" GOTO STOP
IF "%1"=="Z:/" GOTO STOP
IF "%1"=="Z:." GOTO STOP
IF "%1"=="Z:\." GOTO STOP
IF "%1"=="z:" GOTO STOP
IF "%1"=="z:\" GOTO STOP
IF "%1"=="z:/" GOTO STOP
IF "%1"=="z:." GOTO STOP
IF "%1"=="z:\." GOTO STOP
REM The folder is judged where DOS finds it: C:\ZEMB\.., and .. from
REM C:\ZEMB, are the root. A name with a blank, which a shell may keep as
REM one, makes IF test its first word: going on needs the test to pass.
IF EXIST %1\HERC.DAT GOTO GO
GOTO STOP
:WINDOWS
IF NOT "%~2"=="" GOTO STOP
IF "%2"=="""" GOTO STOP
UNINSTAL %1
IF ERRORLEVEL 7 GOTO STOP
IF "%~1"=="" GOTO STOP
IF /I "%~1"=="%~d1" GOTO STOP
IF /I "%~1"=="%~d1." GOTO STOP
IF /I "%~f1"=="%~d1\" GOTO STOP
IF EXIST "%~f1\HERC.DAT" GOTO GO
GOTO STOP
:GO
ECHO Would remove %1 and everything in it.
GOTO END
:STOP
ECHO Nothing removed.
:END
