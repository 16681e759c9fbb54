# Edits one source at a time in a copy of the code and looks at which digests of code_digests.cmake change: those of
# the roots that reach the edited file, and no others. Run with SOURCE (the checkout) and WORK (an empty folder).

cmake_minimum_required(VERSION 3.25)

set(roots audio levels models pictures events.cpp fonts.cpp)
# Each case: the edited file, the roots whose digest must change, and those whose digest must not.
set(cases
    "tools/bake/expression.cpp|audio,levels,models,pictures,fonts.cpp|events.cpp"
    "tools/bake/levels/timeline.cpp|levels|audio,models,pictures,events.cpp,fonts.cpp"
    "src/engine/math/curve.cpp|audio,levels|"
    "src/engine/world/template_expansion.cpp|events.cpp|")

file(REMOVE_RECURSE ${WORK})
file(COPY ${SOURCE}/src DESTINATION ${WORK})
file(COPY ${SOURCE}/tools/bake DESTINATION ${WORK}/tools)

function(digests out)
  execute_process(COMMAND ${CMAKE_COMMAND} "-DROOTS=${roots}" -DSOURCE=${WORK} -DOUTPUT=${WORK}/digests.h -P
                          ${SOURCE}/tools/bake/code_digests.cmake COMMAND_ERROR_IS_FATAL ANY)
  file(STRINGS ${WORK}/digests.h lines REGEX "^    {")
  foreach(root IN LISTS roots)
    foreach(line IN LISTS lines)
      if(line MATCHES "{\"${root}\", \"([0-9a-f]+)\"}")
        set(${out}_${root} ${CMAKE_MATCH_1} PARENT_SCOPE)
      endif()
    endforeach()
  endforeach()
endfunction()

set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 edited)
  list(GET parts 1 changing)
  list(GET parts 2 staying)
  string(REPLACE "," ";" changing "${changing}")
  string(REPLACE "," ";" staying "${staying}")
  digests(before)
  file(APPEND ${WORK}/${edited} "\n// An edit.\n")
  digests(after)
  foreach(root IN LISTS changing)
    if(before_${root} STREQUAL after_${root})
      string(APPEND failures "editing ${edited} left the digest of ${root} as it was\n")
    endif()
  endforeach()
  foreach(root IN LISTS staying)
    if(NOT before_${root} STREQUAL after_${root})
      string(APPEND failures "editing ${edited} changed the digest of ${root}\n")
    endif()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
