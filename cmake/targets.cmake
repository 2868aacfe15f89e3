# Shared settings of every target of ours.
function(ridgeline_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# A platform/ or game/ library:
#   ridgeline_library(NAME SOURCES ... DEPS ... WRAPS ... EXPOSES ...)
# DEPS are our own rl_ libraries. WRAPS are the third-party libraries the folder wraps, linked
# PRIVATE so their headers stay out of the layers above. EXPOSES is for the rare third-party
# library our headers show on purpose (GLM, through platform/engine/math.h).
function(ridgeline_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;WRAPS;EXPOSES" ${ARGN})
  foreach(dep ${ARG_DEPS})
    if(NOT dep MATCHES "^rl_")
      message(FATAL_ERROR "${name}: ${dep} is not one of our libraries; "
        "list a third-party library under WRAPS (linked privately) in ${CMAKE_CURRENT_LIST_FILE}")
    endif()
  endforeach()
  add_library(${name} STATIC ${ARG_SOURCES})
  ridgeline_target_defaults(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_EXPOSES} PRIVATE ${ARG_WRAPS})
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
  # Case names come from the tables (tests/support/case_name.h); the printed values would only
  # append raw bytes to them.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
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

# Adds each listed subfolder; a listed folder without a CMakeLists.txt is an error, so a typo
# or a removed folder never drops its code from the build unnoticed.
# RIDGELINE_SKIP (a list of folder names) leaves folders out, for partial builds.
function(ridgeline_add_subfolders)
  foreach(dir ${ARGN})
    if(dir IN_LIST RIDGELINE_SKIP)
      continue()
    endif()
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE} lists the folder ${dir}, "
        "but ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt does not exist")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()
