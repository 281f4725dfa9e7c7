; What a sound driver does all day: it steps channel records through IX, looks up tables, calls
; subroutines and copies blocks. It never idles.

channels        equ 0x8000
copy            equ 0x8100
record_size     equ 8

        ld      sp,0
tick:   ld      ix,channels
        ld      b,8
channel:
        push    bc
        dec     (ix + 0)
        call    z,next_note
        ld      l,(ix + 2)
        ld      h,(ix + 3)
        call    bend
        ld      (ix + 2),l
        ld      (ix + 3),h
        ld      de,record_size
        add     ix,de
        pop     bc
        djnz    channel

        ld      hl,channels
        ld      de,copy
        ld      bc,16
        ldir
        ld      hl,copy
        ld      b,16
        xor     a
sum:    add     a,(hl)
        rlca
        inc     hl
        djnz    sum
        ld      (copy),a
        jr      tick

next_note:
        ld      (ix + 0),3
        inc     (ix + 1)
        ret

; HL += a table entry times a depth, by shift and add.
bend:   push    hl
        ld      a,l
        and     7
        ld      e,a
        ld      d,0
        ld      hl,wave
        add     hl,de
        ld      e,(hl)
        pop     hl
        ld      c,0x0b
multiply:
        srl     c
        jr      nc,skip
        add     hl,de
skip:   ex      de,hl
        add     hl,hl
        ex      de,hl
        ld      a,c
        or      a
        jp      nz,multiply
        ret

wave:   db      1, 49, 91, 117, 127, 117, 91, 49
