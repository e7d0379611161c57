# Memory errors and undefined behaviour end the run at the first fault: no report is only printed and
# passed over, so a test or a fuzz target that meets one fails. The sanitize preset builds at -O1 with line
# tables only (quicker to build, reports still name file and line) and keeps assertions on.
if(KAVEL_SANITIZE)
  set(KAVEL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${KAVEL_SANITIZER_FLAGS})
  add_link_options(${KAVEL_SANITIZER_FLAGS})
endif()

if(KAVEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang's libFuzzer: configure with the sanitize preset")
  endif()
  if(NOT KAVEL_SANITIZE)
    message(FATAL_ERROR "The fuzz targets run with the sanitizers: set KAVEL_SANITIZE too")
  endif()
endif()

# The product's code gets the fuzzer's coverage counters, so that the fuzzer steers by what it reaches.
function(kavel_fuzz_coverage target)
  if(KAVEL_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()
