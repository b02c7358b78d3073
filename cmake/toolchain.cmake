set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

set(VONDREL_SANITIZERS "" CACHE STRING "What to hand to -fsanitize, or nothing")

# The game looks for this folder beside its executable.
set(VONDREL_ASSETS ${CMAKE_BINARY_DIR}/assets)

# Paths relative to the project's root let several checkouts share one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

# Saved games and analytics hold single-precision results, which fused multiply-adds would change.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -ffp-contract=off)
# Exported symbols let the log name a listener that fails.
add_link_options(-fuse-ld=lld-19 -rdynamic)

# vondrel_sources(VARIABLE FOLDER): every source file below FOLDER.
function(vondrel_sources variable folder)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.cpp)
    set(${variable} ${found} PARENT_SCOPE)
endfunction()
