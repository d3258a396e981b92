# The fuzzing tree: every target compiled with libFuzzer's coverage hooks and the address and
# undefined-behaviour sanitizers (any finding stops the run), asserts left on.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "ZQ2_FUZZ needs clang (CXX=clang++); scripts/fuzz.sh sets it up")
endif()

# RapidJSON's iterators trip a C++20 note of clang's that g++ does not give; nothing of ours.
add_compile_options(-Wno-ambiguous-reversed-operator)
# The vptr check is left out: it doubles the compile time of the template-heavy tables and guards
# only casts between classes, which no parser makes from its input.
# -O0 compiles the tree in half the CPU (the optimiser is most of a sanitized compile), with every
# check of the sanitizers still made, but the fixed-time runs then try 2 to 50 times fewer inputs.
set(ZQ2_FUZZ_OPTIMIZATION "-O1" CACHE STRING "Optimisation of the fuzzing tree (-O0: half the compile, far fewer inputs a second)")
add_compile_options(${ZQ2_FUZZ_OPTIMIZATION} -gline-tables-only -fno-omit-frame-pointer
  -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=vptr -fno-sanitize-recover=all
  -fsanitize-ignorelist=${CMAKE_SOURCE_DIR}/tests/fuzz/ignorelist.txt)
add_link_options(-fsanitize=address,undefined)

# zq2_fuzz_target(NAME SOURCE DEPS ...): one libFuzzer executable, built by the fuzz_targets target.
function(zq2_fuzz_target name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${ZQ2_WARNINGS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  add_dependencies(fuzz_targets ${name})
endfunction()
