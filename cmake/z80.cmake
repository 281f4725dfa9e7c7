# qova_z80_program(<output> <source> [<included file>...]) assembles one Z80 source file into a flat image that
# starts at 0. It can include files that lie beside it or in the current binary directory.

include_guard()

find_program(Z80_AS z80-unknown-coff-as REQUIRED)
find_program(Z80_LD z80-unknown-coff-ld REQUIRED)

function(qova_z80_program output source)
    get_filename_component(source ${source} ABSOLUTE)
    get_filename_component(directory ${source} DIRECTORY)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${Z80_AS} -march=z80+full -I ${directory} -o ${output}.o ${source}
        COMMAND ${Z80_LD} -Ttext=0 --oformat binary -o ${output} ${output}.o
        DEPENDS ${source} ${ARGN})
endfunction()
