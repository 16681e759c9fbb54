# Refuses a quoted include in code of a layer that does not name its header by its path under src/, starting with a
# layer that this one may see. The compiler looks for a quoted header beside the including file before it searches the
# include folders, so "../../game/core/mission_id.h" in an engine file would reach the game's folder past the layer's
# rules; nothing but this check stops that.
#   cmake -DLAYER=engine -DVISIBLE=engine -DLIST=FILE -P CheckIncludes.cmake    (FILE holds the sources, as a list)
cmake_minimum_required(VERSION 3.25)
file(READ ${LIST} files)
set(faults)
foreach(file ${files})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    string(REGEX MATCH "^[^/]*" first "${header}")
    if(NOT first IN_LIST VISIBLE OR header MATCHES "(^|/)[.][.]?/")
      list(APPEND faults "${file}: code of the ${LAYER} layer may not include \"${header}\": name a header by its path \
under src/, in a layer that it may see (docs/architecture.md)")
    endif()
  endforeach()
endforeach()
foreach(fault ${faults})
  message(NOTICE "${fault}")  # Unlike an error, a notice is printed as it is, on one line.
endforeach()
if(faults)
  message(FATAL_ERROR "A layer includes a header by a path that its include rules do not govern.")
endif()
