# qova_z80_program(<output> <source>) assembles one Z80 source file into a flat image that starts at 0.

include_guard()

find_program(Z80_AS z80-unknown-coff-as REQUIRED)
find_program(Z80_LD z80-unknown-coff-ld REQUIRED)

function(qova_z80_program output source)
    get_filename_component(source ${source} ABSOLUTE)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${Z80_AS} -march=z80+full -o ${output}.o ${source}
        COMMAND ${Z80_LD} -Ttext=0 --oformat binary -o ${output} ${output}.o
        DEPENDS ${source})
endfunction()
