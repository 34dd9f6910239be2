# ESPHIGH: every later DOS call (INT 21h) and keystroke read (INT 16h) returns
# with garbage in the upper half of ESP, as some BIOSes and resident programs
# leave it; SP itself, every other register and the flags are as the service
# left them. The tool stays resident.

#include "resident.h"

	.code16
	.text
	.globl	start
start:					# called by the start-up; never returns
	movb	$0x16, %al
	movb	$0x25, %ah		# INT 16h to bios_hook
	movw	$bios_hook, %dx
	pushw	%ax
	movb	$0x35, %ah		# its vector first, to bios
	int	$0x21
	movw	%bx, bios
	movw	%es, bios+2
	popw	%ax
	int	$0x21
	movb	$0x21, %al
	HOOK_AND_STAY_RESIDENT(dos, dos_hook)

# The service, then ESP's upper half set and the service's flags returned.
#define CHAIN_AND_SPOIL_ESP(service)                                          \
	pushfw;				/* called as the INT would call it */ \
	lcallw	*%cs:service;                                                 \
	pushfw;				/* the service's flags */             \
	pushl	%eax;                                                         \
	movl	%esp, %eax;                                                   \
	addl	$4, %eax;		/* ESP after the popl below */        \
	orl	$0x5a5a0000, %eax;                                            \
	movl	%eax, %cs:spoiled;                                            \
	popl	%eax;                                                         \
	movl	%cs:spoiled, %esp;                                            \
	popfw;                                                                \
	lret	$2			/* the caller's FLAGS dropped */

dos_hook:
	CHAIN_AND_SPOIL_ESP(dos)
bios_hook:
	CHAIN_AND_SPOIL_ESP(bios)

	.data
dos:
	.word	0, 0
bios:
	.word	0, 0
spoiled:
	.long	0
