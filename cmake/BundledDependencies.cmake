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
# Every static library here ends up inside a shared one.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

set(SDL_TEST OFF CACHE BOOL "" FORCE)
if(EMSCRIPTEN)
  # A page links everything into one module: SDL is static (SDL names it SDL2::SDL2 too).
  set(SDL_SHARED OFF CACHE BOOL "" FORCE)
  set(SDL_STATIC ON CACHE BOOL "" FORCE)
  FetchContent_Declare(SDL2 SOURCE_DIR ${UNREAD_THIRD_PARTY}/SDL2 SYSTEM OVERRIDE_FIND_PACKAGE)
  FetchContent_MakeAvailable(SDL2)
else()
  # SDL: shared only. A static copy linked into the game as well would be a second SDL in the
  # process, with the Java side talking to the other one.
  set(SDL_SHARED ON CACHE BOOL "" FORCE)
  set(SDL_STATIC OFF CACHE BOOL "" FORCE)
  FetchContent_Declare(SDL2 SOURCE_DIR ${UNREAD_THIRD_PARTY}/SDL2 SYSTEM OVERRIDE_FIND_PACKAGE)
  FetchContent_MakeAvailable(SDL2)
  # SDL_image and SDL_ttf, built static, ask for SDL's static target: they get the shared one.
  add_library(unread_bundled_sdl2 INTERFACE)
  target_link_libraries(unread_bundled_sdl2 INTERFACE SDL2::SDL2)
  add_library(SDL2::SDL2-static ALIAS unread_bundled_sdl2)
endif()

set(BUILD_SHARED_LIBS OFF CACHE BOOL "" FORCE)

# FreeType for SDL_ttf, with none of its optional libraries.
foreach(feature ZLIB BZIP2 PNG HARFBUZZ BROTLI)
  set(FT_DISABLE_${feature} ON CACHE BOOL "" FORCE)
endforeach()
FetchContent_Declare(freetype SOURCE_DIR ${UNREAD_THIRD_PARTY}/freetype SYSTEM OVERRIDE_FIND_PACKAGE)
FetchContent_MakeAvailable(freetype)
add_library(Freetype::Freetype ALIAS freetype)

set(SDL2TTF_VENDORED OFF CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ OFF CACHE BOOL "" FORCE)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2TTF_INSTALL OFF CACHE BOOL "" FORCE)
FetchContent_Declare(SDL2_ttf SOURCE_DIR ${UNREAD_THIRD_PARTY}/SDL2_ttf SYSTEM OVERRIDE_FIND_PACKAGE)
FetchContent_MakeAvailable(SDL2_ttf)
add_library(SDL2_ttf::SDL2_ttf ALIAS SDL2_ttf)  # the static build names itself "-static"

# SDL_image reads PNG and JPEG with its own stb_image, so no libpng or libjpeg is built; the
# game has no other kind of picture.
set(SDL2IMAGE_VENDORED OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_BACKEND_STB ON CACHE BOOL "" FORCE)
set(SDL2IMAGE_DEPS_SHARED OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_INSTALL OFF CACHE BOOL "" FORCE)
foreach(format AVIF GIF JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV)
  set(SDL2IMAGE_${format} OFF CACHE BOOL "" FORCE)
endforeach()
FetchContent_Declare(SDL2_image SOURCE_DIR ${UNREAD_THIRD_PARTY}/SDL2_image SYSTEM OVERRIDE_FIND_PACKAGE)
FetchContent_MakeAvailable(SDL2_image)
add_library(SDL2_image::SDL2_image ALIAS SDL2_image)

set(YAML_CPP_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(YAML_CPP_BUILD_TOOLS OFF CACHE BOOL "" FORCE)
set(YAML_CPP_BUILD_CONTRIB OFF CACHE BOOL "" FORCE)
set(YAML_CPP_INSTALL OFF CACHE BOOL "" FORCE)
set(YAML_BUILD_SHARED_LIBS OFF CACHE BOOL "" FORCE)
FetchContent_Declare(yaml-cpp SOURCE_DIR ${UNREAD_THIRD_PARTY}/yaml-cpp SYSTEM OVERRIDE_FIND_PACKAGE)
FetchContent_MakeAvailable(yaml-cpp)

set(JSON_BuildTests OFF CACHE BOOL "" FORCE)
set(JSON_Install OFF CACHE BOOL "" FORCE)
FetchContent_Declare(nlohmann_json SOURCE_DIR ${UNREAD_THIRD_PARTY}/nlohmann_json
                     SYSTEM OVERRIDE_FIND_PACKAGE)
FetchContent_MakeAvailable(nlohmann_json)

# stb_vorbis for the game's Ogg clips, a header as in Debian's libstb-dev.
include_directories(SYSTEM ${UNREAD_THIRD_PARTY}/include)

# GoogleTest for a build whose tests cannot use the machine's (the browser build's, under
# Node.js): Debian's source of the installed one.
if(UNREAD_BUILD_TESTS AND EXISTS ${UNREAD_THIRD_PARTY}/googletest)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  FetchContent_Declare(GTest SOURCE_DIR ${UNREAD_THIRD_PARTY}/googletest SYSTEM OVERRIDE_FIND_PACKAGE)
  FetchContent_MakeAvailable(GTest)
endif()
