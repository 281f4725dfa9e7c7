# Builds programs for the emulated Z80 with Debian's cross assembler.
find_program(Z80_AS z80-unknown-coff-as REQUIRED)
find_program(Z80_LD z80-unknown-coff-ld REQUIRED)

# qova_add_z80_program(<name> <source> [DEPENDS <included files>...])
#
# The image starts at address 0. The source can include files that lie beside it or in the current binary
# directory.
function(qova_add_z80_program name source)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "DEPENDS")
    cmake_path(ABSOLUTE_PATH source NORMALIZE)
    cmake_path(GET source PARENT_PATH directory)
    set(base ${CMAKE_CURRENT_BINARY_DIR}/${name})

    add_custom_command(OUTPUT ${base}.bin
        BYPRODUCTS ${base}.o
        COMMAND ${Z80_AS} -march=z80+full -I ${directory} -o ${base}.o ${source}
        COMMAND ${Z80_LD} -Ttext=0 --oformat binary -o ${base}.bin ${base}.o
        DEPENDS ${source} ${arg_DEPENDS}
        COMMENT "Assembling ${name}.bin"
        VERBATIM)
    add_custom_target(${name} DEPENDS ${base}.bin)
    set_target_properties(${name} PROPERTIES IMAGE ${base}.bin)
endfunction()
