# Writes the index that the Android package carries beside the game's assets, because a packed
# folder cannot be listed on the device (engine/io/packed_asset_source.h reads it): every file
# under ASSETS, one path a line, '/' between folders, sorted. What the package leaves out is
# left out here too (platform/android/app/build.gradle, ignoreAssetsPattern): names starting
# with '.' or ending in '~', and the designers' notes (*.md).
#
#   cmake -DASSETS=<assets folder> -DOUTPUT=<index file> -P cmake/AssetIndex.cmake
#
# The file is rewritten only when the listing changed, so a build that follows has nothing to do.
cmake_minimum_required(VERSION 3.25)

if(NOT ASSETS OR NOT OUTPUT)
  message(FATAL_ERROR "usage: cmake -DASSETS=<folder> -DOUTPUT=<file> -P AssetIndex.cmake")
endif()
# Relative to where the script is run; the glob below takes only whole paths.
file(REAL_PATH "${ASSETS}" ASSETS)
if(NOT IS_DIRECTORY "${ASSETS}")
  message(FATAL_ERROR "no assets folder at ${ASSETS}")
endif()

file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${ASSETS}" "${ASSETS}/*")
set(listed "")
foreach(path IN LISTS found)
  # A name with ';' would have been split by the list, one with a line break would break the
  # index: neither can be packed, and both are better renamed than skipped unseen.
  if(NOT EXISTS "${ASSETS}/${path}" OR path MATCHES "[\r\n]")
    message(FATAL_ERROR "An asset's file name cannot be packed (it holds ';' or a line break): ${path}")
  endif()
  if(path STREQUAL "asset-index.txt" OR path MATCHES "(^|/)\\." OR path MATCHES "~(/|$)"
     OR path MATCHES "\\.md$")
    continue()
  endif()
  list(APPEND listed "${path}")
endforeach()
list(SORT listed COMPARE STRING)

set(text "# The files packed under the game's assets, one path a line (cmake/AssetIndex.cmake).\n")
foreach(path IN LISTS listed)
  string(APPEND text "${path}\n")
endforeach()

set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
