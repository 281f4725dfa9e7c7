| The start of a cartridge: the 68000's vectors, the header, and the entry point that the system ROM jumps to.

        .section .vectors, "ax"
        .long stack_top
        .long system_reset
        .rept 23
        .long system_fault
        .endr
        .long system_vblank             | level 1
        .long on_raster_interrupt       | level 2
        .rept 37
        .long system_fault
        .endr

        .org 0x100
        .ascii "NEO-GEO"

        .org 0x110
        jmp cartridge_main

| The compiler calls this for a product of two longs, which the 68000 has to build from products of words.
        .text
        .globl __mulsi3
__mulsi3:
        move.w 4(%sp), %d1
        mulu.w 10(%sp), %d1
        move.w 6(%sp), %d0
        mulu.w 8(%sp), %d0
        add.w %d0, %d1
        swap %d1
        clr.w %d1
        move.w 6(%sp), %d0
        mulu.w 10(%sp), %d0
        add.l %d1, %d0
        rts
