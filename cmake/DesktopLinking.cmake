# How the desktop Linux game links the libraries that only it uses (SDL, its sound and display
# libraries and SDL_ttf's font stack are every SDL program's, and stay shared). Each shared
# library costs every start its mapping, its relocations and the symbol look-ups through every
# library loaded before it, and its pages count in the process's memory whether the game uses
# them or not; an archive linked in brings only the code the game calls.
#
# UNREAD_IMAGE_LIBRARY and UNREAD_YAML_LIBRARY name what engine/render and engine/data link:
# SDL_image with the decoders it is built with (TIFF and WebP pull in five more libraries) and
# yaml-cpp from Debian's archives when they are all installed, the shared libraries otherwise.
# Phones and the browser build these libraries from their sources, and cross-built and
# sanitized builds link as before.

set(UNREAD_IMAGE_LIBRARY SDL2_image::SDL2_image)
set(UNREAD_YAML_LIBRARY yaml-cpp)
set(UNREAD_DESKTOP_LINKING OFF)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT CMAKE_CROSSCOMPILING AND NOT ANDROID
   AND NOT EMSCRIPTEN AND NOT UNREAD_BUNDLED_DEPENDENCIES AND NOT UNREAD_SANITIZE
   AND NOT UNREAD_BUILD_FUZZ)
  set(UNREAD_DESKTOP_LINKING ON)
endif()
option(UNREAD_STATIC_OWN_LIBRARIES
       "Link SDL_image, its decoders, yaml-cpp and the C++ runtime into the game from their archives"
       ${UNREAD_DESKTOP_LINKING})
if(NOT UNREAD_DESKTOP_LINKING)
  set(UNREAD_STATIC_OWN_LIBRARIES OFF)
endif()

# Removes unused functions and data from the executables (each in a section of its own) and
# leaves out shared libraries nothing calls.
if(UNREAD_DESKTOP_LINKING)
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(LINKER:--gc-sections LINKER:--as-needed LINKER:-O1)
endif()

if(UNREAD_STATIC_OWN_LIBRARIES)
  # In link order: SDL_image, then what it and the TIFF decoder call.
  set(image_archives SDL2_image tiff webp jpeg Lerc jbig deflate)
  set(found_archives)
  foreach(name ${image_archives} yaml-cpp)
    find_library(UNREAD_ARCHIVE_${name} NAMES lib${name}.a)
    if(NOT UNREAD_ARCHIVE_${name})
      message(STATUS "lib${name}.a is not installed: the game links the shared libraries")
      set(UNREAD_STATIC_OWN_LIBRARIES OFF)
      break()
    endif()
    list(APPEND found_archives ${UNREAD_ARCHIVE_${name}})
  endforeach()
endif()

if(UNREAD_STATIC_OWN_LIBRARIES)
  find_package(SDL2 REQUIRED)
  find_package(SDL2_image REQUIRED)
  find_package(yaml-cpp REQUIRED)
  list(POP_BACK found_archives yaml_archive)

  add_library(unread_image_archives INTERFACE)
  get_target_property(image_includes SDL2_image::SDL2_image INTERFACE_INCLUDE_DIRECTORIES)
  target_include_directories(unread_image_archives SYSTEM INTERFACE ${image_includes})
  # libpng, zstd, xz and zlib stay shared: SDL's and FreeType's own dependencies load them anyway.
  target_link_libraries(unread_image_archives INTERFACE ${found_archives} SDL2::SDL2 png16 zstd
                        lzma z m)
  set(UNREAD_IMAGE_LIBRARY unread_image_archives)

  add_library(unread_yaml_archive INTERFACE)
  get_target_property(yaml_includes yaml-cpp INTERFACE_INCLUDE_DIRECTORIES)
  if(yaml_includes)
    target_include_directories(unread_yaml_archive SYSTEM INTERFACE ${yaml_includes})
  endif()
  target_link_libraries(unread_yaml_archive INTERFACE ${yaml_archive})
  set(UNREAD_YAML_LIBRARY unread_yaml_archive)
endif()

# unread_link_runtime_statically(TARGET): the C++ runtime and libgcc inside the program, for the
# same reason (no other library of the game's start needs the shared ones).
function(unread_link_runtime_statically target)
  if(UNREAD_STATIC_OWN_LIBRARIES)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
