; Makes the writes that a table lists, and then runs whatever follows this program as code. Every interrupt
; starts that code anew at another place.

table           equ 0x4000
stack_top       equ 0xffff

        .text
        im 1
        ld hl, table

; An entry is a port, a byte for it, a byte for the next port, and a time to wait.
entry:  ld a, (hl)
        or a
        jr z, go_wild
        ld c, a
        inc hl
        outi
        inc c
        outi
        in a, (c)
        ld b, (hl)
        inc hl
        inc b
delay:  djnz delay
        jr entry

        .org 0x38
go_wild:
        ld sp, stack_top
        ld a, r
        ld e, a
        ld d, 0
        ld hl, wild_code
        add hl, de
        ei
        jp (hl)

; A command does not disturb the table.
        .org 0x66
        retn
wild_code:
