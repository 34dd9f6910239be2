# Start-up of a .COM program. DOS loads it at offset 100h of a segment that
# CS, DS, ES and SS all point at, with the program segment prefix below it and
# SP near the top. DOS sets only SP and does not clear memory, so this clears
# the upper half of ESP and the direction flag and zeroes the uninitialised
# data before the program's own code runs.

	.code16
	.section .init, "ax"
	.globl	_start
_start:
	movzwl	%sp, %esp
	cld
	movw	$__bss_start, %di
	movw	$__bss_end, %cx
	subw	%di, %cx
	xorw	%ax, %ax
	rep stosb
	calll	start
