# Shared build rules: warnings as errors, sanitizers, and one-line helpers that let each module
# folder declare itself without repeating boilerplate.

set(UNREAD_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wconversion -Wsign-conversion
    -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 at -O2 and above reports overlapping copies inside std::string that cannot happen
  # (its bug 105329); the warning stays on for clang and for every other check.
  list(APPEND UNREAD_WARNINGS -Wno-restrict)
endif()

if(UNREAD_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
# With fuzzing, the libraries carry coverage instrumentation and the fuzz executables link
# libFuzzer's main. Tests stay uninstrumented: clang 14 cannot emit coverage for some coroutine
# frames ("cannot represent a difference across sections"), and they need none.
set(UNREAD_FUZZ_INSTRUMENTATION "")
if(UNREAD_BUILD_FUZZ)
  set(UNREAD_FUZZ_INSTRUMENTATION -fsanitize=fuzzer-no-link)
endif()

# Programs that tests start themselves (the game, the content tool, small savers under strace)
# run under the same emulator as the tests when the build is for another processor. The list
# form serves CMake scripts, the command form a shell command line in C++ tests.
set(UNREAD_TEST_EMULATOR "${CMAKE_CROSSCOMPILING_EMULATOR}")
string(JOIN " " UNREAD_TEST_EMULATOR_COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR})
set(UNREAD_TEST_EMULATOR_PREFIX "")
if(UNREAD_TEST_EMULATOR_COMMAND)
  set(UNREAD_TEST_EMULATOR_PREFIX "${UNREAD_TEST_EMULATOR_COMMAND} ")
endif()

# Every test has a time limit, so that a hang fails as that test, named, instead of running on
# to CI's own limit. Under an emulator everything runs many times slower.
set(UNREAD_TEST_TIMEOUT 300)
if(UNREAD_TEST_EMULATOR_COMMAND)
  set(UNREAD_TEST_TIMEOUT 1800)
endif()
# unread_limit_test_time(): gives the tests added so far in the calling folder that have no
# TIMEOUT of their own the default one. Call it at the end of a folder that uses add_test.
function(unread_limit_test_time)
  get_directory_property(tests TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} TIMEOUT timeout)
    if(NOT timeout)
      set_tests_properties(${test} PROPERTIES TIMEOUT ${UNREAD_TEST_TIMEOUT})
    endif()
  endforeach()
endfunction()

# unread_add_folders(FOLDER...): the folders below this one that have a CMakeLists.txt, in
# order; folders appear as the project grows.
function(unread_add_folders)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# unread_library(NAME DIR <dir> [DEPS ...] [SYSTEM_DEPS ...])
# Compiles every .cpp of the folder (not its subfolders) into one static library.
function(unread_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;SYSTEM_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${UNREAD_WARNINGS} ${UNREAD_FUZZ_INSTRUMENTATION})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
endfunction()

# unread_tests(NAME DIR <dir> DEPS ...)
# One GoogleTest executable per module: every *_test.cpp of the folder.
function(unread_tests name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${UNREAD_WARNINGS})
  target_compile_definitions(${name} PRIVATE
      UNREAD_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      UNREAD_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
      UNREAD_TEST_EMULATOR="${UNREAD_TEST_EMULATOR_COMMAND}")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(EMSCRIPTEN)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/node_process_id.cpp)
    target_link_options(${name} PRIVATE ${UNREAD_WEB_TEST_LINK_OPTIONS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  # After the discovered tests: the label of those that need a real process (tests/native_only.cmake).
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${PROJECT_SOURCE_DIR}/tests/native_only.cmake)
endfunction()

# unread_test_program(TESTS <test target> NAME <program> SOURCE <file> DEFINE <macro> DEPS ...)
# A small program that tests start as a child process (under strace, or to be killed). The test
# target is built after it and finds it through the macro, which holds the command that starts
# the program (its path, after the emulator's command when cross-built).
function(unread_test_program)
  cmake_parse_arguments(ARG "" "TESTS;NAME;SOURCE;DEFINE" "DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCE})
  target_compile_options(${ARG_NAME} PRIVATE ${UNREAD_WARNINGS})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS})
  if(TARGET ${ARG_TESTS})
    add_dependencies(${ARG_TESTS} ${ARG_NAME})
    target_compile_definitions(${ARG_TESTS} PRIVATE ${ARG_DEFINE}="${UNREAD_TEST_EMULATOR_PREFIX}$<TARGET_FILE:${ARG_NAME}>")
  endif()
endfunction()
