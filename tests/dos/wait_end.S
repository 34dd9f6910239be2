# WAITEND: a program that waits for a keystroke when none is left in the
# BIOS buffer ends at once with return code 254 (FEh), so that a case that
# would wait for a key no one presses ends and names itself. Before it ends,
# the screen as the program showed it (the 80 by 25 character and attribute
# bytes of the shown page) goes to WAITED.SCR in the current directory. The
# tool stays resident, hooking INT 16h functions 00h and 10h (wait for a
# keystroke); where a keystroke is waiting, or where DOS itself reads the
# keyboard (its InDOS flag set), the call goes on to the BIOS as before.

#include "resident.h"

	.code16
	.text
	.globl	start
start:					# called by the start-up; never returns
	movb	$0x34, %ah		# the InDOS flag's address, to ES:BX
	int	$0x21
	movw	%bx, in_dos
	movw	%es, in_dos+2
	movb	$0x16, %al
	HOOK_AND_STAY_RESIDENT(chained, hook)

hook:
	cmpb	$0x00, %ah
	je	1f
	cmpb	$0x10, %ah
	jne	9f
1:	pushw	%ax
	pushw	%bx
	pushw	%ds
	incb	%ah			# 01h or 11h: is a keystroke waiting?
	pushfw				# called as the INT would call it
	lcallw	*%cs:chained
	jnz	8f			# one is: the call reads it
	ldsw	%cs:in_dos, %bx
	cmpb	$0, (%bx)
	jne	8f			# DOS reads: leave it to wait
	pushw	%cs
	popw	%ds
	movw	$screen_file, %dx
	xorw	%cx, %cx		# no attributes
	movb	$0x3c, %ah		# create it, its handle to AX
	int	$0x21
	jc	3f
	movw	%ax, %bx
	movw	$0x40, %ax		# the BIOS's data
	movw	%ax, %ds
	movw	0x4e, %dx		# the shown page's start
	movw	$0xb800, %ax
	cmpb	$7, 0x49		# the monochrome text mode's memory
	jne	2f
	movw	$0xb000, %ax
2:	movw	%ax, %ds
	movw	$80*25*2, %cx
	movb	$0x40, %ah		# write
	int	$0x21
	movb	$0x3e, %ah		# close
	int	$0x21
3:	movw	$0x4cfe, %ax		# the program ends, return code 254
	int	$0x21
8:	popw	%ds
	popw	%bx
	popw	%ax
9:	ljmpw	*%cs:chained

	.data
chained:
	.word	0, 0
in_dos:
	.word	0, 0
screen_file:
	.asciz	"WAITED.SCR"
