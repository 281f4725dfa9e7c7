| A small system ROM. It puts the board in a known state and starts the cartridge, answers the vertical blank,
| and reports a program that has crashed.

        .equ all_masked, 0x2700
        .equ fix_map, 0x7000
        .equ used_vram_words, 0x8600
        .equ palette_words, 0x1000
        .equ white, 0x7fff

        .text
        .ascii "Qova demo system ROM"

| The board's driver writes the territory here at every reset.
        .org 0x400
        .word 0

| Cartridges' vectors point at these three.
        .org 0x404
        bra.w reset
        bra.w vertical_blank
        bra.w fault

reset:  move.w #all_masked, %sr
        lea stack_top, %sp
        bsr.s clear_video
        lea work_ram, %a0
        move.w #0x10000 / 4 - 1, %d0
1:      clr.l (%a0)+
        dbra %d0, 1b
        move.w #7, interrupt_acknowledge
        move.b %d0, use_cartridge_fix
        jmp cartridge_entry

clear_video:
        moveq #0, %d1
        move.w %d1, video_control
        move.b %d1, feed_watchdog
        lea palette_ram, %a0
        move.w #palette_words - 1, %d0
1:      move.w %d1, (%a0)+
        dbra %d0, 1b

| The address never steps from one half of video RAM into the other, so set it for every word.
        lea vram_address, %a0
        move.w #used_vram_words - 1, %d0
2:      move.w %d0, (%a0)
        move.w %d1, 2(%a0)
        dbra %d0, 2b
        move.w #1, vram_step
        rts

vertical_blank:
        move.w #4, interrupt_acknowledge
        move.b %d0, feed_watchdog
        addq.w #1, frame_count
        rte

| Says so in the board's own font, and waits for the watchdog to reset the machine.
fault:  move.w #all_masked, %sr
        lea stack_top, %sp
        bsr.s clear_video
        move.b %d0, use_board_fix
        lea palette_ram + 2 * 2, %a0    | the letters are drawn with pens 2-8
        moveq #6, %d0
1:      move.w #white, (%a0)+
        dbra %d0, 1b
        move.w #fix_map + 32 * 13 + 15, vram_address
        move.w #32, vram_step
        lea fault_text(%pc), %a0
        moveq #0, %d0
2:      move.b (%a0)+, %d0
        move.w %d0, vram_data
        bne.s 2b
3:      bra.s 3b

fault_text:
        .asciz "PROGRAM FAULT"

| The board's driver knows the standard layout by this word. It patches the bytes from here to 0x11c65.
        .org 0x11b00
        .word 0x4eba
