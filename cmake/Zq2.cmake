# Helpers every folder uses, so that warnings and layout stay the same everywhere.

set(ZQ2_WARNINGS -Wall -Wextra -Wshadow -Wno-unused-parameter)

# Build cost. A cold build is paid by every fresh machine and by CI on two cores, so the defaults
# are the cheap ones; each can be turned back for a debugging session.
#
# Debug information of Release-with-debug-info builds: functions and lines (-g1) are enough for
# backtraces and profiles and cost far less to write and link than full -g (variables, types).
set(ZQ2_DEBUG_INFO "-g1" CACHE STRING "Debug information flag of RelWithDebInfo builds (-g1 lines only, -g full, -g0 none)")
foreach(lang C CXX)
  string(REGEX REPLACE "(^| )-g[0-9a-z-]*( |$)" " " flags "${CMAKE_${lang}_FLAGS_RELWITHDEBINFO}")
  string(STRIP "${flags} ${ZQ2_DEBUG_INFO}" CMAKE_${lang}_FLAGS_RELWITHDEBINFO)
endforeach()

# The test code itself is compiled lightly optimised: it is a third of the compile time at -O2
# and runs in moments either way; the libraries it tests keep the build type's optimisation.
# -Og rather than -O0, so that the flow-based warnings still look at it.
set(ZQ2_TEST_OPTIMIZATION "-Og" CACHE STRING "Optimisation of the test sources (empty: the build type's)")

# Sources are compiled in batches (CMake unity builds): most of a file's compile time is the
# headers it shares with its neighbours (GoogleTest's, the engine's, the standard library's) and
# their templates, paid once per batch instead of once per file. Names private to one file must
# then be unique within its library or test folder: a repeated helper belongs in a small header
# of the folder. 0 compiles each file alone.
set(ZQ2_LIBRARY_BATCH 16 CACHE STRING "Library sources compiled together in one unit (0: one file a unit)")
# Test sources parse their shared headers from the precompiled one, so what a batch saves is
# the templates they instantiate alike: sixteen a batch compile a fifth faster than eight.
set(ZQ2_TEST_BATCH 16 CACHE STRING "Test sources compiled together in one unit (0: one file a unit)")

# mold links the many test executables several times faster than the default linker.
option(ZQ2_USE_MOLD "Link with mold when it is installed" ON)
if(ZQ2_USE_MOLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=mold" ZQ2_HAVE_MOLD)
  if(ZQ2_HAVE_MOLD)
    add_link_options(-fuse-ld=mold)
  endif()
endif()

# zq2_library(NAME [SOURCES ...] [DEPS ...])
# One static library per folder; with no SOURCES every .cpp below the folder is taken.
# Includes are rooted at the repository ("engine/core/Ref.h").
function(zq2_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  endif()
  if(NOT ARG_SOURCES)
    # A folder whose code has not landed yet still gives a (empty) library to link.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// empty: nothing in this folder yet\n")
    set(ARG_SOURCES ${stub})
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${ZQ2_WARNINGS}>)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  if(ZQ2_LIBRARY_BATCH GREATER 0)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZQ2_LIBRARY_BATCH})
  endif()
endfunction()

# Features: each folder game/features/<feature>/ holding a CMakeLists.txt is one library,
# game_feature_<feature>, over the shared game layers; it never links another feature or the app
# shell (scripts/check_layers.sh fails on either). The app shell links every one of them.
set(ZQ2_FEATURE_LAYERS engine anim game_json game_ui game_master game_api game_puzzle game_map)

# zq2_feature_names(OUT): the features present, by folder name.
function(zq2_feature_names out)
  file(GLOB lists CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/features/*/CMakeLists.txt)
  set(names)
  foreach(list IN LISTS lists)
    get_filename_component(dir ${list} DIRECTORY)
    get_filename_component(name ${dir} NAME)
    list(APPEND names ${name})
  endforeach()
  list(SORT names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# zq2_feature([SOURCES ...] [DEPS ...] [PRIVATE_DEPS ...]): in game/features/<feature>/CMakeLists.txt;
# the library is named after the folder. DEPS are outside libraries (RapidJSON ...), not layers.
function(zq2_feature)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  get_filename_component(feature ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  zq2_library(game_feature_${feature} SOURCES ${ARG_SOURCES}
    DEPS ${ZQ2_FEATURE_LAYERS} ${ARG_DEPS} PRIVATE_DEPS ${ARG_PRIVATE_DEPS})
endfunction()

# Tests under CTest: each executable runs whole, in one process, rather than one process per
# case (starting a process, its GL context and its fixtures per case cost more CPU than most
# cases themselves). Its own output names a failing case (--gtest_brief: only failures are
# printed, with the summary at the end). A whole executable may run this long:
set(ZQ2_TEST_TIMEOUT 900 CACHE STRING "Seconds one whole test executable may run under CTest")

# zq2_test(NAME SOURCES ... DEPS ... [SHARDS N] [PER_CASE] [NO_TEST])
# One GoogleTest executable per area, one CTest test; with SHARDS, N CTest tests that each run
# a share of its cases (for the long executables, so that they still run side by side). PER_CASE
# is the costly old way, one process per case: only while a case leaks into the next one.
# NO_TEST builds the executable alone, for a caller that adds its own CTest tests.
function(zq2_test name)
  cmake_parse_arguments(ARG "PER_CASE;NO_TEST" "SHARDS" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${ZQ2_WARNINGS} ${ZQ2_TEST_OPTIMIZATION})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} zq2_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  if(ZQ2_TEST_BATCH GREATER 0)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZQ2_TEST_BATCH})
    # A batch includes its files, so GCC takes their file-local fixtures for a header's types and
    # warns on every test deriving from one; it is right only for real headers.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  # GoogleTest's headers and the standard library, parsed once for every test executable.
  # The compiler takes the header only with the same macros defined: SDL2's pkg-config flags
  # define _REENTRANT, so every test (and the header) gets it.
  if(TARGET zq2_test_pch)
    target_compile_definitions(${name} PRIVATE _REENTRANT)
    target_precompile_headers(${name} REUSE_FROM zq2_test_pch)
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  if(ARG_NO_TEST)
    return()
  elseif(ARG_PER_CASE)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "ZQ2_RESOURCES=${ZQ2_RESOURCES_DIR}")
  elseif(ARG_SHARDS GREATER 1)
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${name}.shard${shard} COMMAND ${name} --gtest_brief=1)
      set_tests_properties(${name}.shard${shard} PROPERTIES TIMEOUT ${ZQ2_TEST_TIMEOUT} ENVIRONMENT
        "ZQ2_RESOURCES=${ZQ2_RESOURCES_DIR};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ZQ2_TEST_TIMEOUT}
      ENVIRONMENT "ZQ2_RESOURCES=${ZQ2_RESOURCES_DIR}")
  endif()
endfunction()

# zq2_area_tests(NAME DEPS ... [SHARDS N] [PER_CASE]): every .cpp in the current test folder, one
# executable.
function(zq2_area_tests name)
  cmake_parse_arguments(ARG "PER_CASE;NO_TEST" "SHARDS" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(per_case)
  if(ARG_PER_CASE)
    set(per_case PER_CASE)
  endif()
  if(sources)
    zq2_test(${name} SOURCES ${sources} DEPS ${ARG_DEPS} SHARDS ${ARG_SHARDS} ${per_case})
  endif()
endfunction()

# zq2_area_bench(NAME DEPS ...): every .cpp in the current benchmark folder, one executable.
function(zq2_area_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    zq2_bench(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
  endif()
endfunction()

# zq2_bench(NAME SOURCES ... DEPS ...): built with the rest, never timed by the tests.
function(zq2_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${ZQ2_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} zq2_bench_support benchmark::benchmark benchmark::benchmark_main)
  if(ZQ2_LIBRARY_BATCH GREATER 0)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZQ2_LIBRARY_BATCH})
  endif()
endfunction()
