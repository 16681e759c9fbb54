# The kinds of target that the project is made of.

include(GoogleTest)

set(VANTORA_COMMON_HEADERS
    <algorithm> <array> <cmath> <coroutine> <functional> <map> <memory> <optional> <span> <string> <unordered_map>
    <utility> <variant> <vector> <fmt/format.h> <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp> <glm/mat4x4.hpp>
    <glm/geometric.hpp> <glm/gtc/quaternion.hpp>)

add_library(vantora_common INTERFACE)
target_include_directories(vantora_common INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(vantora_common INTERFACE GLM_FORCE_CTOR_INIT)
target_link_libraries(vantora_common INTERFACE fmt::fmt glm::glm)

# A layer of the program. Folders add their sources to `name`; programs link `vantora::<name without its prefix>`.
# Components register themselves and nothing else refers to most of them, so a layer is linked as loose objects: an
# archive would drop them.
function(vantora_layer name)
  cmake_parse_arguments(ARG "" "" "ABOVE;USES" ${ARGN})
  add_library(vantora_${name} OBJECT)
  target_link_libraries(vantora_${name} PUBLIC vantora_common PRIVATE ${ARG_USES})
  target_precompile_headers(vantora_${name} PRIVATE ${VANTORA_COMMON_HEADERS})
  add_library(vantora_${name}_linked INTERFACE)
  set(objects "$<FILTER:$<TARGET_OBJECTS:vantora_${name}>,INCLUDE,[.]o$>")  # Not the precompiled header.
  target_link_libraries(vantora_${name}_linked INTERFACE vantora_${name} ${objects} ${ARG_ABOVE})
  add_library(vantora::${name} ALIAS vantora_${name}_linked)
endfunction()

# The tests of one folder, as the program `test_<name>`. CTest runs each test in a process of its own.
function(vantora_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_executable(test_${name} ${ARG_SOURCES})
  target_link_libraries(test_${name} PRIVATE vantora_test_support ${ARG_LINK})
  target_precompile_headers(test_${name} REUSE_FROM vantora_test_support)
  if(VANTORA_SANITIZE)
    set_target_properties(test_${name} PROPERTIES CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/support/sanitized.sh)
  endif()
  gtest_discover_tests(test_${name} TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES TIMEOUT 300)
endfunction()
