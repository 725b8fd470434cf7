# The fuzz build (-DHEXPOP_FUZZ=ON, clang only; scripts/fuzz.sh sets it up in
# build/fuzz): every target gets libFuzzer's coverage hooks, AddressSanitizer
# and UndefinedBehaviorSanitizer, and undefined behaviour aborts so that the
# fuzzer records it as a finding.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "HEXPOP_FUZZ needs clang (CXX=clang++); found ${CMAKE_CXX_COMPILER_ID}")
endif()
# -fno-sanitize=function: clang 14 cannot emit the function-type check with
# the coverage hooks in coroutine frames ("Cannot represent a difference
# across sections"); the other undefined-behaviour checks stay.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

# hexpop_fuzz_target(NAME SOURCE LIBRARIES...): one libFuzzer program.
function(hexpop_fuzz_target name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  hexpop_warnings(${name})
endfunction()
