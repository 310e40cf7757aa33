# The web build's settings (included by the top-level CMakeLists.txt when it
# is configured with emcmake): its libraries (dependencies.cmake), the
# compiler's warnings that only its libc++ raises, and what the desktop build
# has that the browser does not.

include(${CMAKE_CURRENT_LIST_DIR}/dependencies.cmake)

# Emscripten keeps its system libraries (libc, libc++, WebGL, fetch...)
# prebuilt in Debian's package (/usr/share/emscripten/cache, frozen: nothing
# is built there at link time). The flags below use only libraries it has;
# should one ever be missing, the link fails and says which, rather than
# writing outside the build folder.

# Emscripten's linker runs JavaScript tools that need Debian's node-acorn,
# which Debian's node finds in /usr/share/nodejs; a node installed from
# elsewhere is told where it is.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# <experimental/coroutine> works with clang 14, which only says it is going
# away (portable/coroutine.h).
# EM_ASM's JavaScript names its arguments $0, $1... (after -Wpedantic, which
# would turn the warning on again).
target_compile_options(kivora_warnings INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>
                                                 -Wno-dollar-in-identifier-extension)

# Clang 14 hands a routine on to the next one with a tail call (symmetric
# transfer, engine/routine/routine.h), which WebAssembly has only with its
# tail-call feature: browsers from 2023 on (Chrome 112, Firefox 121, Safari
# 18.2) run it.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

set(KIVORA_BENCH OFF CACHE BOOL "Build the benchmarks (the web build has its own, in the browser)" FORCE)
