/* Assembler macros for the .S tools, which clang-format would take for C: */
/* clang-format off */
/* For the resident test tools: HOOK_AND_STAY_RESIDENT points the interrupt
 * whose number is in AL at hook, keeps the vector it had in the double word
 * chained, and ends the tool with return code 0, keeping it in memory. */
#define HOOK_AND_STAY_RESIDENT(chained, hook)                                 \
	pushw	%ax;			/* the vector of INT AL, to ES:BX */  \
	movb	$0x35, %ah;                                                   \
	int	$0x21;                                                        \
	movw	%bx, chained;                                                 \
	movw	%es, chained+2;                                               \
	popw	%ax;			/* INT AL to DS:DX, the hook */       \
	movb	$0x25, %ah;                                                   \
	movw	$hook, %dx;                                                   \
	int	$0x21;                                                        \
	movw	$__bss_end+15, %dx;	/* the program, in paragraphs */      \
	shrw	$4, %dx;                                                      \
	movw	$0x3100, %ax;		/* terminate and stay resident */     \
	int	$0x21

/* IRET_WITH_FLAGS(op, mask) ends a hook with op mask applied to the caller's
 * FLAGS, which IRET takes back: orw $1 sets the carry flag, as a DOS call
 * that failed ends, andw $0xfffe clears it, as one that succeeded. */
#define IRET_WITH_FLAGS(op, mask)                                             \
	pushw	%bp;                                                          \
	movw	%sp, %bp;                                                     \
	op	mask, 6(%bp);		/* the caller's FLAGS */              \
	popw	%bp;                                                          \
	iret
