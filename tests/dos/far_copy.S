# void far_copy(uint16_t segment, void* destination, uint16_t count)
# Copies count bytes from segment:0000 to destination in the program's segment.
# Arguments in %eax, %edx and %ecx (-mregparm=3).

	.code16
	.text
	.globl	far_copy
	.type	far_copy, @function
far_copy:
	pushl	%esi
	pushl	%edi
	pushw	%ds
	movw	%dx, %di
	movw	%ax, %ds
	xorw	%si, %si
	cld
	rep movsb
	popw	%ds
	popl	%edi
	popl	%esi
	retl
	.size	far_copy, .-far_copy
