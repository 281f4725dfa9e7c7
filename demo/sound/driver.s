; The cartridge's sound driver. It plays up to four scripts at once, each a list of YM2610 writes and pauses,
; and the chip's timer B steps them 60 times a second. A command from the 68000 starts a script on its track.

command_port    equ 0x00
status_port     equ 0x04
address_a_port  equ 0x04        ; each address port has its data port right after it
address_b_port  equ 0x06
reply_port      equ 0x0c

tone_switches   equ 0x07
vibrato         equ 0x22
timer_b_period  equ 0x26
timer_control   equ 0x27
adpcm_volume    equ 0x01
run_timer_b     equ 0x2a        ; also clears its flag, and lets it interrupt

track_count     equ 4
track_size      equ 3           ; ticks to wait (0 while the track is idle), then the place in its script

ram             equ 0xf800
ram_size        equ 0x0800
queue           equ ram         ; 256 commands, so that its indices wrap by themselves
queue_in        equ ram + 0x100
queue_out       equ ram + 0x101
tracks          equ ram + 0x102
spare_word      equ tracks + track_count * track_size

; What scripts are made of.
op_finish       equ 0
op_pause        equ 1
op_go_to        equ 2           ; any other operation is the address port of a write

        .macro finish
        .byte op_finish
        .endm

        .macro pause ticks
        .byte op_pause, \ticks
        .endm

        .macro go_to place
        .byte op_go_to
        .word \place
        .endm

        .macro write_a register, value
        .byte address_a_port, \register, \value
        .endm

        .macro write_b register, value
        .byte address_b_port, \register, \value
        .endm

; A row of the command table is what its track has to hold to start the script at the next tick.
        .macro command track, script
        .byte \track * track_size, 1
        .word \script
        .endm

        .text
reset:  di
        im 1
        ld sp, ram + ram_size - 1
        jp start_up

        .org 0x38
on_timer:
        push af
        push bc
        push de
        push hl
        ld c, address_a_port
        ld de, timer_control * 256 + run_timer_b
        call write_chip
        call take_commands
        call step_tracks
        pop hl
        pop de
        pop bc
        pop af
        ei
        reti

; A command can arrive in the middle of a write to the chip, so it is only queued here. The reply is the
; command itself.
        .org 0x66
on_command:
        push af
        push hl
        ld hl, queue_in
        ld a, (hl)
        inc (hl)
        ld h, queue / 256
        ld l, a
        in a, (command_port)
        ld (hl), a
        out (reply_port), a
        pop hl
        pop af
        retn

start_up:
        ld hl, ram
        ld de, ram + 1
        ld bc, ram_size - 1
        ld (hl), 0
        ldir
        ld hl, chip_set_up
        call run_script
        ei
main_loop:
        .ifdef never_idle
        call check_rom
        .else
        halt
        .endif
        jr main_loop

chip_set_up:
        write_a tone_switches, 0x38     ; tones on, noise off
        write_a vibrato, 0x09           ; 5.6 Hz
        write_b adpcm_volume, 0x3f
        write_a timer_b_period, 256 - 58
        write_a timer_control, run_timer_b
        finish

; Writes E to register D through address port C. Changes A.
write_chip:
        call wait_for_chip
        out (c), d
        call wait_for_chip
        inc c
        out (c), e
        ret

wait_for_chip:
        in a, (status_port)
        rla
        jr c, wait_for_chip
        ret

take_commands:
        ld a, (queue_in)
        ld hl, queue_out
        cp (hl)
        ret z
        ld a, (hl)
        inc (hl)
        ld h, queue / 256
        ld l, a
        ld a, (hl)
        dec a                   ; commands count from 1
        cp command_count
        call c, start_script
        jr take_commands

; Starts the script in row A of the command table.
start_script:
        ld l, a
        ld h, 0
        add hl, hl
        add hl, hl
        ld de, commands
        add hl, de
        ld e, (hl)
        ld d, 0
        inc hl
        push hl
        ld hl, tracks
        add hl, de
        ex de, hl
        pop hl
        ld bc, track_size
        ldir
        ret

step_tracks:
        ld ix, tracks
        ld b, track_count
step_next_track:
        ld a, (ix + 0)
        or a
        call nz, step_track
        ld de, track_size
        add ix, de
        djnz step_next_track
        ret

step_track:
        dec (ix + 0)
        ret nz
        ld l, (ix + 1)
        ld h, (ix + 2)
        call run_script
        ld (ix + 0), a
        ld (ix + 1), l
        ld (ix + 2), h
        ret

; Runs the script at HL up to its next pause. Returns the ticks to wait in A, 0 at the script's end, and the
; place to go on from in HL. Keeps B.
run_script:
        ld a, (hl)
        inc hl
        cp op_finish
        ret z
        ld d, (hl)
        inc hl
        cp op_pause
        jr z, script_pauses
        ld e, (hl)
        inc hl
        cp op_go_to
        jr z, script_jumps
        ld c, a
        call write_chip
        jr run_script
script_pauses:
        ld a, d
        ret
script_jumps:
        ld l, d
        ld h, e
        jr run_script

; The stress scene's work between ticks: a CRC-16 of the driver and its scripts, bit by bit.
        .ifdef never_idle
check_rom:
        ld de, reset
        ld hl, 0xffff
check_byte:
        ld a, (de)
        inc de
        xor h
        ld h, a
        ld b, 8
check_bit:
        add hl, hl
        jr nc, check_next_bit
        ld a, h
        xor 0x10
        ld h, a
        ld a, l
        xor 0x21
        ld l, a
check_next_bit:
        djnz check_bit
        ld (spare_word), hl
        bit 7, d
        jr z, check_byte
        ret
        .endif

        .include "scripts.inc"

; The Z80 sees the ROM without banking up to here; the assembler objects if the scripts go further.
        .org 0x8000
