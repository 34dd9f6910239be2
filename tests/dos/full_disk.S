# FULLDISK: every later write of one byte to a file (INT 21h function 40h on
# handle 5 or above) is answered as a DOS kernel answers it on a disk with no
# room left: carry clear, AX = 0 bytes written, and nothing written. DOSBox's
# own DOS reports such a write as done. The tool stays resident; the console
# handles 0 to 4 and longer writes go on to DOS.

#include "resident.h"

	.code16
	.text
	.globl	start
start:					# called by the start-up; never returns
	movb	$0x21, %al
	HOOK_AND_STAY_RESIDENT(dos, hook)

hook:
	cmpb	$0x40, %ah
	jne	1f
	cmpw	$5, %bx
	jb	1f
	cmpw	$1, %cx
	jne	1f
	xorw	%ax, %ax		# no byte written, and no error
	IRET_WITH_FLAGS(andw, $0xfffe)	# carry clear
1:	ljmpw	*%cs:dos

	.data
dos:
	.word	0, 0
