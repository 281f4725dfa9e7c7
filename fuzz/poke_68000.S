| Makes the writes that a table lists, and then runs whatever follows this program as code. Every exception
| and interrupt starts that code anew at another place.

        .equ table, 0x8000
        .equ wild_code_mask, 0x3fe
        .equ wild_code_step, 0x46
        .equ wild_code_place, frame_count

        .text
        .long stack_top
        .long start
        .rept 62
        .long go_wild
        .endr

| An entry is an address, a word, what is added to the word after each write, and a count in a word's low
| byte. An address with its top bit set is written a byte at a time.
start:  lea table, %a0
entry:  move.l (%a0)+, %d0
        beq.s go_wild
        move.l %d0, %a1
        movem.w (%a0)+, %d1-%d3
write:  tst.l %d0
        bmi.s 1f
        move.w %d1, (%a1)
        bra.s 2f
1:      move.b %d1, (%a1)
2:      add.w %d2, %d1
        subq.b #1, %d3
        bcc.s write
        bra.s entry

go_wild:
        lea stack_top, %sp
        move.w #7, interrupt_acknowledge
        movem.l devices(%pc), %a0-%a6
        add.w #wild_code_step, wild_code_place
        move.w wild_code_place, %d0
        and.w #wild_code_mask, %d0
        move.w #0x2000, %sr
        jmp wild_code(%pc, %d0.w)

devices:
        .long vram_address, video_control, sound_command, program_bank, palette_ram, memory_card, work_ram
wild_code:
