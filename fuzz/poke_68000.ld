SECTIONS {
    .text 0 : { *(.text) }
}
