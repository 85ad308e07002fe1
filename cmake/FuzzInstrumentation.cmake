# The fuzz build's check that the fuzzers see the code they call: every library of the
# project must carry the coverage instrumentation. The libraries are collected from the
# whole source tree, so a library added later is checked without being listed here.

function(zefo_collect_libraries dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(found)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type MATCHES "^(STATIC|SHARED|MODULE)_LIBRARY$")
      list(APPEND found ${t})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    zefo_collect_libraries(${sub} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Registers the test "fuzz_instrumentation" and makes the target "fuzzers" build every
# library it checks.
function(zefo_add_fuzz_instrumentation_test)
  zefo_collect_libraries(${PROJECT_SOURCE_DIR} libraries)
  set(files)
  foreach(lib ${libraries})
    string(APPEND files "$<TARGET_FILE:${lib}>\n")
  endforeach()
  set(list_file ${CMAKE_BINARY_DIR}/fuzz/instrumented-libraries.txt)
  file(GENERATE OUTPUT ${list_file} CONTENT "${files}")
  if(NOT TARGET fuzzers)
    add_custom_target(fuzzers)
  endif()
  add_dependencies(fuzzers ${libraries})
  add_test(NAME fuzz_instrumentation
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIST=${list_file}
      -P ${PROJECT_SOURCE_DIR}/cmake/CheckFuzzInstrumentation.cmake)
endfunction()
