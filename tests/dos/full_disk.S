# FULLDISK: every later write of one byte to a file (INT 21h function 40h on
# handle 5 or above) is answered as a DOS kernel answers it on a disk with no
# room left: carry clear, AX = 0 bytes written, and nothing written. DOSBox's
# own DOS reports such a write as done. The tool stays resident; the console
# handles 0 to 4 and longer writes go on to DOS.

	.code16
	.text
	.globl	start
start:					# called by the start-up; never returns
	movw	$0x3521, %ax		# the vector of INT 21h, to ES:BX
	int	$0x21
	movw	%bx, dos
	movw	%es, dos+2
	movw	$0x2521, %ax		# INT 21h to DS:DX, the hook
	movw	$hook, %dx
	int	$0x21
	movw	$__bss_end+15, %dx	# keep the program, in paragraphs
	shrw	$4, %dx
	movw	$0x3100, %ax		# terminate and stay resident, return code 0
	int	$0x21

hook:
	cmpb	$0x40, %ah
	jne	1f
	cmpw	$5, %bx
	jb	1f
	cmpw	$1, %cx
	jne	1f
	xorw	%ax, %ax		# no byte written
	pushw	%bp
	movw	%sp, %bp
	andw	$0xfffe, 6(%bp)		# and the carry flag clear in the caller's FLAGS
	popw	%bp
	iret
1:	ljmpw	*%cs:dos

	.data
dos:
	.word	0, 0
