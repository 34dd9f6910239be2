@ECHO OFF
REM REMOVE.BAT DIRECTORY: the first step of an application's removal.
REM UNINSTAL refuses a missing directory and the bare drives C:, D: and
REM E: with ERRORLEVEL 7 (and a PC older than the 386 with 255). It vets
REM those drive forms alone, so the rest is refused here: no name or an
REM empty one, \, /, \. and /., and the bare drive or root of any letter
REM (F:, F:\, F:/, F:. and F:\.); under cmd.exe also whatever it takes for
REM the root of a drive (C:\ZEMB\.., c:\\). This file then stops. It
REM removes nothing: it only says what it would remove.
UNINSTAL %1
IF ERRORLEVEL 7 GOTO STOP
REM Only cmd.exe sets OS to Windows_NT, and only it knows %~1 (the name
REM without its quotation marks), %~d1 (the drive it names) and %~f1
REM (the whole path it names).
IF "%OS%"=="Windows_NT" GOTO WINDOWS
GOTO DOS
:GO
ECHO Would remove %1 and everything in it.
GOTO END
:STOP
ECHO Nothing removed.
GOTO END
:WINDOWS
IF "%~1"=="" GOTO STOP
IF /I "%~1"=="%~d1" GOTO STOP
IF /I "%~1"=="%~d1." GOTO STOP
IF /I "%~f1"=="%~d1\" GOTO STOP
GOTO GO
:DOS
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
GOTO GO
:END
