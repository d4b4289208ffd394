# Instrumented builds, each in a build folder of its own (the Makefile's `sanitize` and `fuzz`):
#
#   COINPUSHER_SANITIZE  AddressSanitizer and UndefinedBehaviorSanitizer (with float-cast-overflow)
#                        on every library, program and test; any finding stops the process.
#   COINPUSHER_FUZZ      the same with clang's coverage for libFuzzer; builds the game and the fuzz
#                        targets of tests/fuzz/ only (no tests, no benchmarks).
set(coin_sanitizers address,undefined,float-cast-overflow)
add_compile_options(-fsanitize=${coin_sanitizers} -fno-sanitize-recover=undefined,float-cast-overflow
  -fno-omit-frame-pointer -g)
add_link_options(-fsanitize=${coin_sanitizers})
if(COINPUSHER_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "COINPUSHER_FUZZ needs clang (libFuzzer): configure with CXX=clang++ CC=clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
