# cmake -DROOM=room -DBELOW=room,room -DDIR=dir -DROOT=source-dir -P CheckPrintRooms.cmake
# Fails unless every source of the print room in DIR includes from print/ only its own
# room and the rooms listed in BELOW, and reaches no file through "../".

cmake_minimum_required(VERSION 3.25)

string(REPLACE "," ";" below "${BELOW}")
file(GLOB sources ${DIR}/*.h ${DIR}/*.cpp)
set(failures)
foreach(source ${sources})
  file(RELATIVE_PATH name ${ROOT} ${source})
  file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    if(line MATCHES "\\.\\./")
      list(APPEND failures "${name}: ${line} (a relative path leaves the room)")
    elseif(line MATCHES "[\"<]print/([^/\">]+)/")
      set(used ${CMAKE_MATCH_1})
      if(NOT used STREQUAL ROOM AND NOT used IN_LIST below)
        list(APPEND failures "${name}: ${line} (print/${used} is not below print/${ROOM})")
      endif()
    elseif(line MATCHES "[\"<]print/[^/\">]+[\">]")
      list(APPEND failures "${name}: ${line} (print/ keeps its files in rooms)")
    endif()
  endforeach()
endforeach()

if(failures)
  if(below)
    list(JOIN below ", " allowed)
  else()
    set(allowed "none")
  endif()
  list(JOIN failures "\n  " lines)
  message(FATAL_ERROR "print/${ROOM} may include only its own files and the rooms below it "
    "(${allowed}); see print/README.md for the order of the rooms:\n  ${lines}")
endif()
