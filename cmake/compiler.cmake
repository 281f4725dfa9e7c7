# Language level, warnings and code generation for everything built for the host.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "" FORCE)
endif()
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

# Records are written with designated initialisers that leave unused fields out.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)
if(QOVA_WERROR)
    add_compile_options(-Werror)
endif()

# Emulated time and sound must come out the same on every host.
add_compile_options(-ffp-contract=off)

if(QOVA_SANITIZE)
    set(CMAKE_CXX_FLAGS_DEBUG "-O1 -g1")
    set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    add_compile_options(${sanitizers} -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
    add_link_options(${sanitizers})
endif()

# The fuzzer steers by what the instrumented code reports; fuzz/ links its engine into the targets.
if(QOVA_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
