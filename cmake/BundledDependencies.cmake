# SDL and the other libraries built from their sources with the game, as the Android build needs
# them (a phone has no system copies): Debian's sources of the versions the desktop build uses,
# put in platform/android/third_party by platform/android/fetch-sources.sh. SDL is one shared
# library, libSDL2.so, which SDL's Java side loads; everything else is static and ends up in the
# game's own library. The game's find_package calls are answered by these builds, and their
# headers are system headers to the game, as installed ones are (its warnings are its own).
#
# The Android section turns this on; on the desktop, UNREAD_BUNDLED_DEPENDENCIES=ON builds the
# same way, so that how the libraries are put together can be checked without the NDK.

set(UNREAD_THIRD_PARTY ${PROJECT_SOURCE_DIR}/platform/android/third_party)
foreach(source SDL2 SDL2_image SDL2_ttf freetype yaml-cpp nlohmann_json include/stb)
  if(NOT EXISTS ${UNREAD_THIRD_PARTY}/${source})
    message(FATAL_ERROR "${UNREAD_THIRD_PARTY}/${source} is missing: run "
                        "platform/android/fetch-sources.sh first (the README's Android section).")
  endif()
endforeach()

include(FetchContent)

# unread_bundled(NAME [DIR FOLDER] [ON OPTION...] [OFF OPTION...]): the library's own build
# from UNREAD_THIRD_PARTY/FOLDER (NAME unless given), with those cache options forced on or
# off first, answering the game's find_package(NAME). A macro, so that what the library's build
# leaves in its caller's scope stays there.
macro(unread_bundled name)
  cmake_parse_arguments(_bundled "" "DIR" "ON;OFF" ${ARGN})
  foreach(_bundled_option IN LISTS _bundled_ON)
    set(${_bundled_option} ON CACHE BOOL "" FORCE)
  endforeach()
  foreach(_bundled_option IN LISTS _bundled_OFF)
    set(${_bundled_option} OFF CACHE BOOL "" FORCE)
  endforeach()
  if(NOT _bundled_DIR)
    set(_bundled_DIR ${name})
  endif()
  FetchContent_Declare(${name} SOURCE_DIR ${UNREAD_THIRD_PARTY}/${_bundled_DIR} SYSTEM
                       OVERRIDE_FIND_PACKAGE)
  FetchContent_MakeAvailable(${name})
endmacro()
# Every static library here ends up inside a shared one.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

if(EMSCRIPTEN)
  # A page links everything into one module: SDL is static (SDL names it SDL2::SDL2 too).
  unread_bundled(SDL2 OFF SDL_TEST SDL_SHARED ON SDL_STATIC)
else()
  # SDL: shared only. A static copy linked into the game as well would be a second SDL in the
  # process, with the Java side talking to the other one.
  unread_bundled(SDL2 OFF SDL_TEST SDL_STATIC ON SDL_SHARED)
  # SDL_image and SDL_ttf, built static, ask for SDL's static target: they get the shared one.
  add_library(unread_bundled_sdl2 INTERFACE)
  target_link_libraries(unread_bundled_sdl2 INTERFACE SDL2::SDL2)
  add_library(SDL2::SDL2-static ALIAS unread_bundled_sdl2)
endif()

set(BUILD_SHARED_LIBS OFF CACHE BOOL "" FORCE)

# FreeType for SDL_ttf, with none of its optional libraries.
unread_bundled(freetype ON FT_DISABLE_ZLIB FT_DISABLE_BZIP2 FT_DISABLE_PNG FT_DISABLE_HARFBUZZ
               FT_DISABLE_BROTLI)
add_library(Freetype::Freetype ALIAS freetype)

unread_bundled(SDL2_ttf OFF SDL2TTF_VENDORED SDL2TTF_HARFBUZZ SDL2TTF_SAMPLES SDL2TTF_INSTALL)
add_library(SDL2_ttf::SDL2_ttf ALIAS SDL2_ttf)  # the static build names itself "-static"

# SDL_image reads PNG and JPEG with its own stb_image, so no libpng or libjpeg is built; the
# game has no other kind of picture.
set(sdl2image_unused)
foreach(format AVIF GIF JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV)
  list(APPEND sdl2image_unused SDL2IMAGE_${format})
endforeach()
unread_bundled(SDL2_image ON SDL2IMAGE_BACKEND_STB
               OFF SDL2IMAGE_VENDORED SDL2IMAGE_DEPS_SHARED SDL2IMAGE_SAMPLES SDL2IMAGE_INSTALL
                   ${sdl2image_unused})
add_library(SDL2_image::SDL2_image ALIAS SDL2_image)

unread_bundled(yaml-cpp OFF YAML_CPP_BUILD_TESTS YAML_CPP_BUILD_TOOLS YAML_CPP_BUILD_CONTRIB
                        YAML_CPP_INSTALL YAML_BUILD_SHARED_LIBS)

unread_bundled(nlohmann_json OFF JSON_BuildTests JSON_Install)

# stb_vorbis for the game's Ogg clips, a header as in Debian's libstb-dev.
include_directories(SYSTEM ${UNREAD_THIRD_PARTY}/include)

# GoogleTest for a build whose tests cannot use the machine's (the browser build's, under
# Node.js): Debian's source of the installed one.
if(UNREAD_BUILD_TESTS AND EXISTS ${UNREAD_THIRD_PARTY}/googletest)
  unread_bundled(GTest DIR googletest OFF INSTALL_GTEST)
endif()
