# Builds freestanding programs for the emulated 68000 with Debian's cross compiler.
find_program(M68K_GCC m68k-linux-gnu-gcc REQUIRED)
find_program(M68K_OBJCOPY m68k-linux-gnu-objcopy REQUIRED)

# qova_add_m68k_program(<name> LINKER_SCRIPT <files>... SOURCES <.c and .S files>...
#                       [CPU <68000 by default>] [OPTIONS <for the compiler>...] [DEPENDS <generated headers>...])
#
# The image has the program's bytes in address order. The compiler's own library is built for the 68020, so a
# 68000 program goes without it and cannot multiply or divide longs without routines of its own.
function(qova_add_m68k_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "CPU" "LINKER_SCRIPT;SOURCES;OPTIONS;DEPENDS")
    if(NOT arg_CPU)
        set(arg_CPU 68000)
    endif()
    set(libraries)
    if(arg_CPU STREQUAL 68020)
        set(libraries -lgcc)
    endif()
    set(base ${CMAKE_CURRENT_BINARY_DIR}/${name})
    file(MAKE_DIRECTORY ${base}.dir)

    set(objects)
    foreach(source IN LISTS arg_SOURCES)
        cmake_path(ABSOLUTE_PATH source NORMALIZE)
        cmake_path(GET source FILENAME file_name)
        set(object ${base}.dir/${file_name}.o)
        add_custom_command(OUTPUT ${object}
            COMMAND ${M68K_GCC} -m${arg_CPU} -O2 -Wall -Wextra -ffreestanding -fno-pic -fomit-frame-pointer
                    -fno-asynchronous-unwind-tables ${arg_OPTIONS} -MD -MF ${object}.d -c ${source} -o ${object}
            DEPENDS ${source} ${arg_DEPENDS}
            DEPFILE ${object}.d
            COMMENT "Compiling ${file_name} for the ${arg_CPU}"
            VERBATIM)
        list(APPEND objects ${object})
    endforeach()

    set(scripts)
    foreach(script IN LISTS arg_LINKER_SCRIPT)
        cmake_path(ABSOLUTE_PATH script NORMALIZE)
        list(APPEND scripts ${script})
    endforeach()
    list(TRANSFORM scripts PREPEND -T OUTPUT_VARIABLE script_options)

    add_custom_command(OUTPUT ${base}.bin
        BYPRODUCTS ${base}.elf
        COMMAND ${M68K_GCC} -m${arg_CPU} -nostdlib -static -Wl,--build-id=none,-z,noexecstack
                ${script_options} ${objects} ${libraries} -o ${base}.elf
        COMMAND ${M68K_OBJCOPY} -O binary ${base}.elf ${base}.bin
        DEPENDS ${objects} ${scripts}
        COMMENT "Linking ${name}.bin"
        VERBATIM)
    add_custom_target(${name} DEPENDS ${base}.bin)
    set_target_properties(${name} PROPERTIES IMAGE ${base}.bin)
endfunction()
