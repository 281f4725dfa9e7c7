; Checks the block, index, I/O and interrupt instructions from inside the CPU.
;
; The board reads every port as the sum of the two bytes of its address. Writing to these does something:
port_failed     equ 0xf0        ; a check failed, just before the address in HL
port_done       equ 0xf1
port_irq        equ 0xf2        ; asserts the interrupt line, with this vector, until it is acknowledged
port_nmi        equ 0xf3
port_record     equ 0x10        ; the board stores the address's high byte and the data at `recorded`

recorded        equ 0x9000
buffer          equ 0x8000
documented      equ 0xd7        ; S, Z, H, P/V, N and C

        .macro  expect_a value
        cp      \value
        call    nz,fail
        .endm

        .macro  expect_flags value
        push    af
        ex      (sp),hl
        ld      a,l
        pop     hl
        and     documented
        expect_a \value
        .endm

        .macro  expect_pair pair, value
        push    \pair
        ex      (sp),hl
        ld      a,l
        expect_a (\value) & 0xff
        ld      a,h
        expect_a (\value) >> 8
        pop     hl
        .endm

        .macro  expect_byte address, value
        ld      a,(\address)
        expect_a \value
        .endm

        ld      sp,0
        jp      blocks

        .org    0x10
        ld      e,0x10
        ret

        .org    0x38
        ld      e,d             ; shows how far the main program had come
        ret

        .org    0x66
        ld      a,i             ; P/V: were interrupts enabled?
        push    af
        pop     de
        retn

mode2:  ld      e,0x22
        ei
        reti

fail:   pop     hl
        out     (port_failed),a
        halt

digits: db      1, 2, 3, 4

        .org    0x1fe
        dw      mode2

blocks: ld      hl,digits
        ld      de,buffer
        ld      bc,4
        xor     a
        scf
        ldi
        expect_flags 0x45
        ldir
        expect_flags 0x40
        expect_pair de, buffer + 4
        expect_pair bc, 0
        ld      hl,buffer + 3   ; move it up by one, over itself
        ld      c,4
        lddr
        expect_byte buffer + 1, 1
        expect_byte buffer + 4, 4

        ld      hl,digits
        ld      c,4
        ld      a,3
        cpir
        expect_flags 0x46
        expect_pair bc, 1
        ld      c,4
        xor     a
        cpdr                    ; not there: ends on 0 - 1
        expect_flags 0x92

        ld      hl,buffer
        ld      (hl),0x34
        ld      a,0x12
        rld
        expect_a 0x13
        expect_byte buffer, 0x42
        ld      a,0x90
        rrd
        expect_flags 0x80
        expect_byte buffer, 0x04

indexes:
        ld      ix,buffer + 0x80
        ld      iy,buffer - 0x7e
        ld      (ix - 0x80),0x7f
        inc     (iy + 0x7e)
        expect_flags 0x94
        ld      h,(ix - 0x80)   ; the real H
        ld      l,0x55
        ld      (iy + 0x7f),l
        expect_pair ix, buffer + 0x80
        ld      de,(buffer)
        expect_pair de, 0x5580
        ld      a,h
        sub     (iy + 0x7f)
        expect_a 0x2b
        rlc     (ix - 0x80),b
        expect_flags 0x01
        ld      a,b
        expect_a 1
        set     6,(iy + 0x7e)
        res     0,(iy + 0x7e)
        bit     6,(ix - 0x80)
        expect_flags 0x10
        expect_byte buffer, 0x40

        ld      ixh,0x12
        ld      ixl,ixh
        dec     ixl
        add     ix,ix
        expect_pair ix, 0x2422
        push    ix
        ex      (sp),iy
        pop     ix
        ld      (buffer),iy
        ld      hl,(buffer)
        expect_pair hl, 0x2422
        expect_pair ix, buffer - 0x7e
        ld      iy,ports
        jp      (iy)
        call    fail

ports:  ld      a,0x12
        in      a,(0x04)
        expect_a 0x16
        ld      bc,0x8080
        scf
        in      d,(c)
        expect_flags 0x45
        ld      hl,buffer
        ld      bc,0x0220
        inir                    ; B counts down after each read...
        call    nz,fail
        ld      de,(buffer)
        expect_pair de, 0x2122
        dec     hl
        ld      bc,0x0100 + port_record
        otdr                    ; ...and before each write
        ld      de,(recorded)
        expect_pair de, 0x2100
        ld      a,0x5a
        out     (port_record),a
        ld      de,(recorded)
        expect_pair de, 0x5a5a

interrupts:
        ld      a,0xd7          ; mode 0: the device supplies RST 10h
        out     (port_irq),a
        ei
        nop
        ld      a,e
        expect_a 0x10

        im      1
        ld      de,0
        out     (port_irq),a    ; waits for EI and one more instruction
        inc     d
        ei
        inc     d
        inc     d
        ld      a,e
        expect_a 2

        im      2
        ld      a,1
        ld      i,a
        ld      a,0xfe
        out     (port_irq),a
        ei
        halt
        ld      a,e
        expect_a 0x22

        out     (port_nmi),a
        bit     2,e
        call    z,fail
        ld      a,0xfe          ; RETN has enabled interrupts again
        out     (port_irq),a
        ld      a,e
        expect_a 0x22

        ld      a,0x80
        ld      r,a
        ld      a,r
        expect_a 0x82

        di
        out     (port_done),a
        halt
