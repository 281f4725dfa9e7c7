; The Z80's side of check_board.c. It answers a command with the next number, except for these:
;   0x4n  selects page n in all four windows
;   0x5n  answers with the first byte of window n, 0 being the smallest

        .text
        di
        ld sp, 0xffff
idle:   jr idle

        .org 0x66
        in a, (0x00)
        ld c, a
        and 0xf0
        cp 0x40
        jr z, select
        cp 0x50
        jr z, peek
        ld a, c
        inc a
answer: out (0x0c), a
        retn

select: ld a, c
        and 0x0f
        ld b, a                 ; the page goes out on the upper half of the address bus
        ld c, 0x08
        in a, (c)
        inc c
        in a, (c)
        inc c
        in a, (c)
        inc c
        in a, (c)
        jr answer

peek:   ld a, c
        and 0x03
        ld c, a
        ld hl, windows
        ld b, 0
        add hl, bc
        ld h, (hl)
        ld l, b
        ld a, (hl)
        jr answer

windows:
        .byte 0xf0, 0xe0, 0xc0, 0x80
