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
# Sanitized programs keep the GL driver loaded (tests/sanitize/KeepGlDriver.cpp), so that leaks
# inside it meet their suppression; compiled here, as every program links it.
find_file(COINPUSHER_GL_DRIVER swrast_dri.so PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib64/dri /usr/lib/dri
  NO_DEFAULT_PATH)
if(COINPUSHER_GL_DRIVER)
  set(keep_gl_driver ${CMAKE_BINARY_DIR}/KeepGlDriver.o)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -c -fPIC "-DGL_DRIVER=\"${COINPUSHER_GL_DRIVER}\""
    ${CMAKE_SOURCE_DIR}/tests/sanitize/KeepGlDriver.cpp -o ${keep_gl_driver} RESULT_VARIABLE keep_gl_driver_failed)
  if(NOT keep_gl_driver_failed)
    add_link_options(${keep_gl_driver})
  endif()
endif()
