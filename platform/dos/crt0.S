# Start-up of a .COM program. DOS loads it at offset 100h of a segment that
# CS, DS, ES and SS all point at, with the program segment prefix below it and
# SP near the top. DOS sets only SP and does not clear memory.
#
# With IGNORE_BREAK (dispset, whose menu is left by its own keys alone),
# Ctrl-Break and Ctrl-C end nothing, from the first instruction to the last:
# DOS notes them and calls INT 23h at its next call that checks for a break,
# and the handler here returns with IRET, which tells DOS to carry on. The
# vector is written into the interrupt table itself, before any DOS call; DOS
# puts the caller's vector back from the program segment prefix when the
# program ends. A break that DOS noted during a call that does not check for
# one (the write of a file to a slow disk) is taken before then, by the
# termination (platform/dos/process.cpp), so that none is left for the batch
# file's next line.
#
# The program's code uses 32-bit registers, which a CPU before the 386 does
# not have. So the start-up first tells the CPU apart, in 8086 code only, by
# what it lets FLAGS hold: an 8086, 8088 or 80186 keeps bits 12 to 15 set, a
# 286 in real mode keeps bits 12 to 14 clear, a 386 lets some of them be set
# and keeps bit 15 clear. Below the 386 it says so and
# ends with return code 255, which a caller that stops on IF ERRORLEVEL 7 (or
# any lower level) takes as a refusal. Then it clears the upper half of ESP
# and the direction flag and zeroes the uninitialised data before the
# program's own code runs.

#define DOS_INTERRUPT 0x21
#undef i386 /* the preprocessor's own name for the target, here the .arch name */

	.code16
	.arch	i8086
	.section .init, "ax"
	.globl	_start
_start:
#ifdef IGNORE_BREAK
	xorw	%ax, %ax
	movw	%ax, %es		# the interrupt table, at 0000:0000
	cli
	movw	$carry_on, %es:0x23*4
	movw	%cs, %es:0x23*4+2
	sti
	pushw	%cs
	popw	%es
#endif
	pushf				# FLAGS as DOS left them, put back after the test
	pushf
	popw	%ax
	movb	$0x70, %ah		# try to clear bit 15 and set bits 12 to 14
	pushw	%ax
	popf
	pushf
	popw	%ax
	popf
	andb	$0xf0, %ah
	js	old_cpu			# 8086, 8088 or 80186: bit 15 stays set
#ifdef REPORT_OLD_CPU
	jmp	old_cpu			# a test build: the refusal, on any CPU
#endif
	jnz	cpu_checked		# a 286 keeps bits 12 to 14 clear
old_cpu:
	movw	$needs_386, %dx
	movb	$0x09, %ah		# string output, up to the '$'
	int	$DOS_INTERRUPT
	movw	$0x4cff, %ax		# terminate with return code 255
	int	$DOS_INTERRUPT
	.globl	cpu_checked
cpu_checked:				# from here on, a 386 or later

	.arch	i386
	movzwl	%sp, %esp
	cld
	movw	$__bss_start, %di
	movw	$__bss_end, %cx
	subw	%di, %cx
	xorw	%ax, %ax
	rep stosb
	jmp	start			# which never returns

#ifdef IGNORE_BREAK
	.arch	i8086
carry_on:				# INT 23h: carry on with the DOS call
	iret
#endif

	.section .rodata.needs_386, "a"
needs_386:
	.ascii	"This program needs an 80386 or later.\r\n$"
