# READFAIL: every later read from a file (INT 21h function 3Fh on handle 5 or
# above) is answered as DOS answers the read of a sector that cannot be read
# once the user has answered Fail at its "Abort, Retry, Ignore, Fail?": carry
# set, AX = 53h (failed through INT 24h), and nothing read. The tool stays
# resident; the console handles 0 to 4 go on to DOS.

#include "resident.h"

	.code16
	.text
	.globl	start
start:					# called by the start-up; never returns
	movb	$0x21, %al
	HOOK_AND_STAY_RESIDENT(dos, hook)

hook:
	cmpb	$0x3f, %ah
	jne	1f
	cmpw	$5, %bx
	jb	1f
	movw	$0x53, %ax		# failed through INT 24h
	IRET_WITH_FLAGS(orw, $1)	# carry set
1:	ljmpw	*%cs:dos

	.data
dos:
	.word	0, 0
