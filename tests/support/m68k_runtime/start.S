/* Calls run(rounds) with the count in D0, and stops with the result there. */

    .section .vectors, "a"
    .long   stack_top, start

    .text
    .global start
start:
    move.l  %d0, -(%sp)
    jsr     run
    stop    #0x2700
