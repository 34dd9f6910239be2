# WRITEBRK: Ctrl-Break pressed while a file is being written, as a DOS kernel
# handles it. DOS notes the break during the write, which does not check for
# one, and takes it at the next call that does (a console call, 01h to 0Ch),
# calling INT 23h; a break still noted when the program ends is taken by the
# batch file's next line, which asks whether to end the batch file. This tool
# stays resident on INT 21h: a write to a file (handle 5 or above) notes a
# break, the next console call takes it through INT 23h, and a program that
# ends with one still noted gets the text "break left pending" on the screen
# in place of that question. DOSBox's own DOS never calls INT 23h itself.

#include "resident.h"

	.code16
	.text
	.globl	start
start:					# called by the start-up; never returns
	movb	$0x21, %al
	HOOK_AND_STAY_RESIDENT(dos, hook)

hook:
	cmpb	$0, %cs:noted
	je	3f
	cmpb	$0x4c, %ah
	je	2f
	cmpb	$0x01, %ah
	jb	4f
	cmpb	$0x0c, %ah
	ja	4f
	movb	$0, %cs:noted		# a console call: the break is taken
	int	$0x23
	jmp	4f
2:	movb	$0, %cs:noted		# the program ends with the break noted
	pushw	%ax
	pushw	%dx
	pushw	%ds
	pushw	%cs
	popw	%ds
	movw	$left_pending, %dx
	movb	$0x09, %ah
	int	$0x21
	popw	%ds
	popw	%dx
	popw	%ax
	jmp	4f
3:	cmpb	$0x40, %ah		# a write to a file notes a break
	jne	4f
	cmpw	$5, %bx
	jb	4f
	movb	$1, %cs:noted
4:	ljmpw	*%cs:dos

	.data
dos:
	.word	0, 0
noted:
	.byte	0
left_pending:
	.ascii	"break left pending$"
