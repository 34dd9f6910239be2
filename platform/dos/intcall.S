# void intcall(uint8_t number, const Registers* in, Registers* out)
# Compiled code passes the arguments in %eax, %edx and %ecx (-mregparm=3).
# Every register but %eax, %ecx and %edx comes back as it was, segment
# registers included, with the direction flag clear.

	.code16
	.text
	.globl	intcall
	.type	intcall, @function
intcall:
	movb	%al, 3f+1		# the interrupt number is the operand of the int below
	jmp	1f			# and the jump throws away what was prefetched before the change
1:
	pushl	%ebp
	pushl	%ebx
	pushl	%esi
	pushl	%edi
	pushw	%ds
	pushw	%es
	pushl	%ecx			# out

	movw	0(%edx), %ax
	movw	2(%edx), %bx
	movw	4(%edx), %cx
	movw	8(%edx), %si
	movw	10(%edx), %di
	movw	6(%edx), %dx
3:	int	$0

	cld
	pushfw
	pushw	%di
	movl	4(%esp), %edi		# out
	movw	%ax, 0(%edi)
	movw	%bx, 2(%edi)
	movw	%cx, 4(%edi)
	movw	%dx, 6(%edi)
	movw	%si, 8(%edi)
	popw	10(%edi)		# di
	popw	12(%edi)		# flags

	popl	%ecx
	popw	%es
	popw	%ds
	popl	%edi
	popl	%esi
	popl	%ebx
	popl	%ebp
	retl
	.size	intcall, .-intcall
