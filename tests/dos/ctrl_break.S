# CTRLBRK [V]: Ctrl-Break during the next program, as DOS handles it. DOS
# notes Ctrl-Break and calls INT 23h at the program's next call that checks
# for a break, which ends the program unless its own handler lets DOS carry
# on. This tool stays resident with a hook that calls INT 23h once, at the
# next call of function 00h, and then goes on to the BIOS as every later call
# does: of INT 16h (wait for a keystroke) by default, or with V of INT 10h
# (set the video mode), the first thing a program that sets the screen does.
# DOSBox's own DOS never calls INT 23h itself.

#include "resident.h"

	.code16
	.text
	.globl	start
start:					# called by the start-up; never returns
	movb	$0x16, %al
	movb	0x82, %ah		# the command tail's first letter
	orb	$0x20, %ah
	cmpb	$'v', %ah
	jne	1f
	movb	$0x10, %al
1:	HOOK_AND_STAY_RESIDENT(chained, hook)

hook:
	cmpb	$0, %cs:armed
	je	1f
	testb	%ah, %ah		# function 00h only
	jnz	1f
	movb	$0, %cs:armed
	int	$0x23
1:	ljmpw	*%cs:chained

	.data
chained:
	.word	0, 0
armed:
	.byte	1
