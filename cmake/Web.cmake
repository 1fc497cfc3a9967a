# The browser build (Emscripten): the game as a page of its own (platform/web/), every library
# built from Debian's sources with it (cmake/BundledDependencies.cmake), the unit tests under
# Node.js. Included by the top-level CMakeLists.txt when the toolchain is Emscripten's.
#
# Exceptions are real C++ exceptions (yaml-cpp reports through them). The game's routines are
# coroutines, whose resumption clang 14 compiles to tail calls, so the game's own code is built
# with the tail-call feature; that rules out ASYNCIFY, and the loop is a per-frame callback
# (app/harness/web_loop.cpp). Only the game's own code: built with the feature, SDL_ttf's glyph
# rendering comes out blank (every glyph transparent), so the libraries are built without it.
# libc++ 13 keeps the coroutine types in <experimental/coroutine> (engine/core/coroutine.h);
# clang says so with a deprecation warning that is not ours to act on.
add_compile_options(-fexceptions $<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
list(APPEND UNREAD_WARNINGS -mtail-call)
add_link_options(-fexceptions -mtail-call -sALLOW_MEMORY_GROWTH=1)

# The unit tests run under Node.js, reading the fixtures from the real file system. Debian's
# Node.js 20 must not fetch the .wasm as a URL, and finds Emscripten's acorn in Debian's tree.
set(UNREAD_WEB_NODE node --no-experimental-fetch)
set(CMAKE_CROSSCOMPILING_EMULATOR ${UNREAD_WEB_NODE})
# Tests that start processes (fork, posix_spawn) are kept in the build and disabled on the web
# (tests/native_only.h); their calls link to stubs that stop the test if ever reached.
set(UNREAD_WEB_TEST_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sERROR_ON_UNDEFINED_SYMBOLS=0)

# Emscripten's JavaScript optimiser needs acorn, which Debian keeps in its own Node.js tree.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
