# Helpers shared by every target of the project.

set(ZEFO_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)

if(ZEFO_SANITIZE)
  set(ZEFO_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${ZEFO_SANITIZER_FLAGS})
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz build (clang): every target of the project carries libFuzzer's coverage
# instrumentation, so a fuzzer is guided by the code it calls, not only by its harness.
# Only the fuzz targets link libFuzzer (zefo_add_fuzz_target); everything else links the
# sanitizer runtime, whose coverage callbacks do nothing, so with ZEFO_SANITIZE one build
# serves the tests and the fuzzers alike.
if(ZEFO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZEFO_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=fuzzer-no-link)
endif()

# Common settings for our own code.
function(zefo_target_defaults target)
  target_compile_options(${target} PRIVATE ${ZEFO_WARNINGS})
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# A component library: a shared module without the "lib" prefix that exports exactly the
# four entry points of an in-process server and nothing else. A WITHOUT_WIDGETS component
# links the platform's core only; its windows, if any, come from a window module.
#   zefo_add_component(NAME SOURCES ... [OUTPUT_DIRECTORY dir] [LIBS ...] [WITHOUT_WIDGETS])
function(zefo_add_component name)
  cmake_parse_arguments(ARG "WITHOUT_WIDGETS" "OUTPUT_DIRECTORY" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  zefo_target_defaults(${name})
  set_target_properties(${name} PROPERTIES PREFIX "")
  if(ARG_OUTPUT_DIRECTORY)
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY})
  endif()
  if(ARG_WITHOUT_WIDGETS)
    target_link_libraries(${name} PRIVATE zefo_platform_core ${ARG_LIBS})
  else()
    target_link_libraries(${name} PRIVATE zefo_platform ${ARG_LIBS})
  endif()
  target_link_options(${name} PRIVATE -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/component.map)
  # Every symbol a component needs must come from the libraries it names; clang's
  # sanitizer runtime is linked into the program only, so it is left out there.
  if(NOT (ZEFO_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/component.map)
endfunction()

# The windows of a component in a module of their own (see platform/WindowModule.h): a
# shared module that exports only its entry point "quarnWindowModule". It lies in the
# subfolder "okna/" of the program directory, so the program directory's modules without
# a "lib" prefix stay exactly the component libraries (what registration takes).
#   zefo_add_window_module(NAME SOURCES ... [LIBS ...])
function(zefo_add_window_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  zefo_target_defaults(${name})
  set_target_properties(${name} PROPERTIES PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${ZEFO_BIN_DIR}/${ZEFO_WINDOW_MODULE_DIR}
    BUILD_RPATH "$ORIGIN/.." INSTALL_RPATH "$ORIGIN/..")
  target_link_libraries(${name} PRIVATE zefo_platform ${ARG_LIBS})
  target_link_options(${name} PRIVATE -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/windowmodule.map)
  if(NOT (ZEFO_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/windowmodule.map)
  # Builds before the subfolder left the module beside the components, where it would
  # be taken for one.
  file(REMOVE ${ZEFO_BIN_DIR}/${name}.so)
endfunction()

# A GoogleTest program run by CTest with the offscreen platform and a private
# configuration directory, so tests never touch the user's settings or registry.
#   zefo_add_test(NAME SOURCES ... [LIBS ...])
function(zefo_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  zefo_target_defaults(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE zefo_platform zefo_testsupport GTest::gtest ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE
    ZEFO_BIN_DIR="${ZEFO_BIN_DIR}"
    ZEFO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ZEFO_TEST_BIN_DIR="${CMAKE_BINARY_DIR}/tests")
  add_test(NAME ${name} COMMAND ${name})
  # intercept_tls_get_addr=0: gcc 12's leak checker follows the dynamic thread-local
  # blocks of libraries opened and closed at run time (components, database drivers)
  # into freed memory under Debian 12's glibc and dies at exit; static TLS is still read.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1:detect_odr_violation=0:intercept_tls_get_addr=0;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    TIMEOUT 600)
endfunction()

# A fuzz target: a file defining LLVMFuzzerTestOneInput, run as a test over its seed
# corpus (folders of inputs): in the normal build through a small driver; with ZEFO_FUZZ
# (clang) it is a real fuzzer, and the test has libFuzzer run every seed once (-runs=0).
#   zefo_add_fuzz_target(NAME SOURCES ... CORPUS dir... [LIBS ...])
function(zefo_add_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;CORPUS;LIBS" ${ARGN})
  if(ZEFO_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    if(NOT TARGET fuzzers)
      add_custom_target(fuzzers)
    endif()
    add_dependencies(fuzzers ${name})
    # The seed corpus, for the script that runs the fuzzers.
    list(JOIN ARG_CORPUS " " corpus)
    file(WRITE ${CMAKE_BINARY_DIR}/fuzz/${name}.corpus "${corpus}")
    add_test(NAME ${name} COMMAND ${name} -runs=0 ${ARG_CORPUS})
  else()
    add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/FuzzDriver.cpp)
    add_test(NAME ${name} COMMAND ${name} ${ARG_CORPUS})
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
    TIMEOUT 600)
  zefo_target_defaults(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_link_libraries(${name} PRIVATE zefo_platform ${ARG_LIBS})
endfunction()
