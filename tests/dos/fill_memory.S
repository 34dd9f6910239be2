# FILLMEM: fills the memory that DOS gave it, from the end of its own image up
# to 256 bytes below its stack, with A5h, and ends. The next program that DOS
# loads there, at about the same segment, finds A5h wherever it has not
# written, its uninitialised data too, as it finds whatever an earlier program
# left in memory that DOS never clears.

	.code16
	.text
	.globl	start
start:					# called by the start-up; never returns
	movw	$__bss_end, %di
	movw	%sp, %cx
	subw	$256, %cx
	subw	%di, %cx
	movb	$0xa5, %al
	rep stosb			# ES is CS, the direction flag clear
	movw	$0x4c00, %ax		# terminate with return code 0
	int	$0x21
