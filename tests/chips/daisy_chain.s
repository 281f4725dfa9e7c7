; Takes CTC and PIO interrupts in mode 2, and reports on a port where it has been. A handler writes its
; capital letter as it begins and the small one as it ends, and lets other interrupts in meanwhile.

ctc     equ 0x00
pio_a   equ 0x10
report  equ 0x20

        ld sp, 0
        im 2
        ld a, vectors >> 8
        ld i, a

        ld a, 0x00              ; the CTC's vectors
        out (ctc), a
        ld a, 0xa5              ; channel 2: interrupt every 256 * 125 cycles
        out (ctc + 2), a
        ld a, 125
        out (ctc + 2), a

        ld a, 0x08              ; port A's vector
        out (pio_a + 1), a
        in a, (pio_a)           ; ready for a byte
        ld a, 0x87              ; interrupt when it comes
        out (pio_a + 1), a

        ei
idle:   halt
        jr idle

timer:  push af
        ld a, 'T'
        out (report), a
        call dawdle
        ld a, 't'
        out (report), a
        pop af
        reti

input:  push af
        in a, (pio_a)           ; the letter itself
        out (report), a
        call dawdle
        or 0x20
        out (report), a
        pop af
        reti

; About 2,600 cycles with interrupts enabled.
dawdle: push bc
        ei
        ld b, 200
again:  djnz again
        pop bc
        ret

stray:  ld a, '?'
        out (report), a
        halt

        org 0x100
vectors:
        dw stray, stray, timer, stray, input
