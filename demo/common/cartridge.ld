/* A cartridge's program. In the file, bank n follows the fixed megabyte at (n + 1) MB. */

SECTIONS {
    .text 0 : { KEEP(*(.vectors)) *(.text*) *(.rodata*) }
    .bank0 0x200000 : AT(0x100000) { *(.bank0) }
    .bank1 0x200000 : AT(0x200000) { *(.bank1) }
    .bss work_ram (NOLOAD) : { *(.bss.first) *(.bss*) *(COMMON) }
    .data : { *(.data*) }
    /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame) }
}

ASSERT(SIZEOF(.data) == 0, "nothing gives variables their first values: they all start at 0")
