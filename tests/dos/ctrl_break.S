# CTRLBRK: Ctrl-Break while the next program waits for a key, as DOS handles
# it. DOS notes Ctrl-Break and calls INT 23h at the program's next console
# call, which ends the program unless its own handler lets DOS carry on. This
# tool stays resident with a hook on INT 16h: the next call of function 00h
# (wait for a keystroke) first calls INT 23h, then goes on to the BIOS, as
# does every later call. DOSBox's own DOS never calls INT 23h itself.

	.code16
	.text
	.globl	start
start:					# called by the start-up; never returns
	movw	$0x3516, %ax		# the vector of INT 16h, to ES:BX
	int	$0x21
	movw	%bx, bios_keyboard
	movw	%es, bios_keyboard+2
	movw	$0x2516, %ax		# INT 16h to DS:DX, the hook
	movw	$hook, %dx
	int	$0x21
	movw	$__bss_end+15, %dx	# keep the program, in paragraphs
	shrw	$4, %dx
	movw	$0x3100, %ax		# terminate and stay resident, return code 0
	int	$0x21

hook:
	cmpb	$0, %cs:armed
	je	1f
	testb	%ah, %ah		# function 00h only
	jnz	1f
	movb	$0, %cs:armed
	int	$0x23
1:	ljmpw	*%cs:bios_keyboard

	.data
bios_keyboard:
	.word	0, 0
armed:
	.byte	1
