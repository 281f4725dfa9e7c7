/* The system ROM. */

SECTIONS {
    .text 0xc00000 : { *(.text) }
}
