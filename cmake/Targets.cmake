# The kinds of target that the project is made of.

include(GoogleTest)

set(VANTORA_COMMON_HEADERS
    <algorithm> <array> <cmath> <coroutine> <functional> <map> <memory> <optional> <span> <string> <unordered_map>
    <utility> <variant> <vector> <fmt/format.h> <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp> <glm/mat4x4.hpp>
    <glm/geometric.hpp> <glm/gtc/quaternion.hpp>)

# What every target is built with.
add_library(vantora_defaults INTERFACE)
target_compile_definitions(vantora_defaults INTERFACE GLM_FORCE_CTOR_INIT)
target_link_libraries(vantora_defaults INTERFACE fmt::fmt glm::glm)

# Tools, tests, benchmarks and fuzz targets see every layer, and whichever libraries they link.
add_library(vantora_common INTERFACE)
target_include_directories(vantora_common INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(vantora_common INTERFACE vantora_defaults)

# The layers from the bottom up. Code of a layer includes its own headers and those of the layers below it, and of the
# third-party libraries only GLM, fmt and those that its target uses; anything else fails to compile. Code names a
# header by its path under src/, so each layer is given a folder of its own in the build tree that holds links to the
# layers that it may see and no others. Headers of libraries lie in the system's folders, which every compiler searches,
# so the layer's guard folder, searched first, holds a header of the same name for each header of every library that it
# does not use; that header stops the compiler with a message.
set(VANTORA_LAYERS engine services game app)

# Gives `target`, code of the layer `layer`, the include folders of that layer. The layer's target passes the libraries
# that it uses; other targets that follow a layer's rules (the checks of tests/layers) leave them out.
function(vantora_include_rules target layer)
  cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
  get_property(folders GLOBAL PROPERTY VANTORA_INCLUDES_${layer})
  if(NOT folders)
    set(root ${PROJECT_BINARY_DIR}/layers/${layer})
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root}/sources ${root}/guards)
    foreach(seen ${VANTORA_LAYERS})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${seen} ${root}/sources/${seen} SYMBOLIC)
      if(seen STREQUAL layer)
        break()
      endif()
    endforeach()

    get_property(libraries GLOBAL PROPERTY VANTORA_LIBRARIES)
    list(REMOVE_ITEM libraries ${ARG_USES})
    set(system_folders ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
    list(FILTER system_folders EXCLUDE REGEX "/c[+][+]")
    foreach(library ${libraries})
      get_target_property(names ${library} VANTORA_HEADERS)
      foreach(system_folder ${system_folders})
        set(headers)
        foreach(name ${names})
          if(IS_DIRECTORY ${system_folder}/${name})
            file(GLOB_RECURSE found RELATIVE ${system_folder} ${system_folder}/${name}/*)
            list(APPEND headers ${found})
          elseif(EXISTS ${system_folder}/${name})
            list(APPEND headers ${name})
          endif()
        endforeach()
        foreach(header ${headers})
          set(message "code of the ${layer} layer may not include <${header}> (${library}): see docs/architecture.md")
          file(WRITE ${root}/guards/${header} "#error \"${message}\"\n")
        endforeach()
      endforeach()
    endforeach()
    set(folders ${root}/guards ${root}/sources)
    set_property(GLOBAL PROPERTY VANTORA_INCLUDES_${layer} ${folders})
  endif()
  target_include_directories(${target} BEFORE PRIVATE ${folders})
endfunction()

# Stops the build of `target` when a source of `layer` names a header with a path that the include folders do not
# govern: a path relative to the including file, or one that starts beside it (CheckIncludes.cmake). The sources are
# those of the layer's folder, or FILES.
function(vantora_check_includes target layer)
  cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
  set(visible)
  foreach(seen ${VANTORA_LAYERS})
    list(APPEND visible ${seen})
    if(seen STREQUAL layer)
      break()
    endif()
  endforeach()
  if(ARG_FILES)
    list(TRANSFORM ARG_FILES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    set(files ${ARG_FILES})
  else()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${layer}/*.h
         ${PROJECT_SOURCE_DIR}/src/${layer}/*.cpp)
  endif()
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_includes.txt)
  file(WRITE ${list_file} "${files}")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_includes_checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER=${layer} "-DVISIBLE=${visible}" -DLIST=${list_file} -P
            ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMENT "Checking the includes of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${stamp})
endfunction()

# A layer of the program. Folders add their sources to `name`; programs link `vantora::<name without its prefix>`.
# Components register themselves and nothing else refers to most of them, so a layer is linked as loose objects: an
# archive would drop them.
function(vantora_layer name)
  cmake_parse_arguments(ARG "" "" "ABOVE;USES" ${ARGN})
  add_library(vantora_${name} OBJECT)
  target_link_libraries(vantora_${name} PUBLIC vantora_defaults PRIVATE ${ARG_USES})
  vantora_include_rules(vantora_${name} ${name} USES ${ARG_USES})
  vantora_check_includes(vantora_${name} ${name})
  target_precompile_headers(vantora_${name} PRIVATE ${VANTORA_COMMON_HEADERS})
  add_library(vantora_${name}_linked INTERFACE)
  set(objects "$<FILTER:$<TARGET_OBJECTS:vantora_${name}>,INCLUDE,[.]o$>")  # Not the precompiled header.
  target_link_libraries(vantora_${name}_linked INTERFACE vantora_${name} vantora_common ${objects} ${ARG_ABOVE})
  add_library(vantora::${name} ALIAS vantora_${name}_linked)
endfunction()

# The tests of one folder, as the program `test_<name>`. CTest runs each test in a process of its own, and then, as
# `whole.<name>`, the program whole, three times in shuffled orders (seeds 1, 2 and 3): a case must leave nothing of its
# own behind for the next (`ClassState`).
function(vantora_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_executable(test_${name} ${ARG_SOURCES})
  target_link_libraries(test_${name} PRIVATE vantora_test_support ${ARG_LINK})
  target_precompile_headers(test_${name} REUSE_FROM vantora_test_support)
  gtest_discover_tests(test_${name} TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES TIMEOUT 300)
  add_test(NAME whole.${name} COMMAND test_${name} --gtest_shuffle --gtest_random_seed=1 --gtest_repeat=3)
  set_tests_properties(whole.${name} PROPERTIES TIMEOUT 900)
endfunction()
