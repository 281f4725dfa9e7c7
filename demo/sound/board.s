; The board's own sound program, which a cartridge's driver replaces. It takes commands and plays nothing.

command_port    equ 0x00
stack_top       equ 0xffff

        .text
        di
        ld sp, stack_top
idle:   halt
        jr idle

        .org 0x66
        in a, (command_port)
        retn
