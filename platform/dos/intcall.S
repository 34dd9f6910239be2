# bool intcall(uint8_t number, Registers* registers)
# Compiled code passes the arguments in %eax and %edx (-mregparm=3).
# Loads AX, BX, CX and DX from *registers, performs INT number, and stores
# those registers back. Returns in %al 1 when the interrupt left the carry
# flag clear, else 0. Every register but %eax, %ecx and %edx comes back as it
# was, segment registers included, with the direction flag clear, and the
# upper half of %esp zero: some BIOSes and resident programs leave garbage
# there, and the compiled code addresses its stack through %esp. A .COM
# program has one segment, so the 16-bit offset in %dx reaches the registers,
# and so does %bp, which addresses through SS.

	.code16
	.text
	.globl	intcall
	.type	intcall, @function
intcall:
	movb	%al, 2f+1		# the interrupt number is the operand of the int below
	jmp	1f			# and the jump throws away what was prefetched before the change
1:
	pushl	%ebp
	pushl	%ebx
	pushl	%esi
	pushl	%edi
	pushw	%ds
	pushw	%es

	movw	%dx, %bp
	movw	0(%bp), %ax
	movw	2(%bp), %bx
	movw	4(%bp), %cx
	movw	6(%bp), %dx
	pushw	%bp
2:	int	$0
	movzwl	%sp, %esp		# neither movzwl, pop nor mov changes the flags
	popw	%bp
	movw	%ax, 0(%bp)
	movw	%bx, 2(%bp)
	movw	%cx, 4(%bp)
	movw	%dx, 6(%bp)
	setnc	%al
	cld

	popw	%es
	popw	%ds
	popl	%edi
	popl	%esi
	popl	%ebx
	popl	%ebp
	retl
	.size	intcall, .-intcall
