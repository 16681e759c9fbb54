# Compiler, linker and cache settings shared by every target.

option(VANTORA_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
option(VANTORA_SANITIZE_THREADS "Build with the thread sanitizer, which cannot be joined with the other two" OFF)
option(VANTORA_FUZZ "Build the fuzz targets of fuzz/ alone, with clang, under the sanitizers" OFF)
# ./check turns this on. A player's build leaves it off, so that a newer compiler's new warnings do not stop it.
option(VANTORA_WERROR "Stop the build on any warning" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Callbacks often ignore an argument, and designated initialisers leave out what keeps its default.
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
if(VANTORA_WERROR)
  add_compile_options(-Werror)
endif()
add_compile_options(-pthread -fno-math-errno -ffp-contract=off)
add_link_options(-pthread)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 raises these inside the standard library, on correct code, once it has inlined enough.
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # Where `|` joins two changes, both are meant to be made.
  add_compile_options(-Wno-bitwise-instead-of-logical)
endif()
# GLM vectors that start at zero count as costly to copy.
add_compile_options(-Wno-range-loop-construct)

if(VANTORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(VANTORA_SANITIZE_THREADS)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

if(VANTORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets need clang; configure with the fuzz preset")
  endif()
  # Every object is instrumented for coverage, but only the fuzz targets link the fuzzing engine and its main. Clang
  # 14 cannot assemble the check of function types in the parts of a coroutine.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow -fno-sanitize=function
                      -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fpch-preprocess)
  endif()
endif()
