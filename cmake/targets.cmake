# Shared settings of every target of ours.
function(ridgeline_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# A platform/ or game/ library: ridgeline_library(NAME SOURCES ... DEPS ...)
function(ridgeline_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  ridgeline_target_defaults(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# A GoogleTest executable whose cases ctest runs one by one.
function(ridgeline_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  ridgeline_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} rl_test_support GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    RIDGELINE_SOURCE_ROOT="${PROJECT_SOURCE_DIR}"
    RIDGELINE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "RIDGELINE_SOURCE_ROOT=${PROJECT_SOURCE_DIR}")
endfunction()

# A Google Benchmark executable.
function(ridgeline_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  ridgeline_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE RIDGELINE_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
endfunction()

# Adds each listed subfolder that has a CMakeLists.txt of its own.
# RIDGELINE_SKIP (a list of folder names) leaves folders out, for partial builds.
function(ridgeline_add_subfolders)
  foreach(dir ${ARGN})
    if(dir IN_LIST RIDGELINE_SKIP)
      continue()
    endif()
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
