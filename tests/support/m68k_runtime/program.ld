/* Code from address 0, where the reset vectors are, and work RAM from 0x100000. Nothing copies initialised
   data, so a program has only constants and variables that start at zero. */
ENTRY(start)

SECTIONS {
    .text 0 : { KEEP(*(.vectors)) . = 0x400; *(.text*) *(.rodata*) }
    .bss 0x100000 : { *(.bss*) *(COMMON) }
    stack_top = 0x110000;
    /DISCARD/ : { *(*) }
}
