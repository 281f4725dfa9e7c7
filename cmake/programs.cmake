# Programs for the emulated processors, which the demo, the tests and the benchmarks run. Each is a target that
# builds <name>.bin in the current binary directory, and whose property IMAGE holds that path.
include(${CMAKE_CURRENT_LIST_DIR}/m68k.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/z80.cmake)

# qova_use_program(<target> <name> <macro>) has <target> wait for the program, and defines <macro> as the path
# of its image.
function(qova_use_program target name macro)
    add_dependencies(${target} ${name})
    target_compile_definitions(${target} PRIVATE ${macro}="$<TARGET_PROPERTY:${name},IMAGE>")
endfunction()
