# One static library per source folder, so that a change stays local and a
# warm rebuild after touching one file takes seconds.
#
#   coin_module(NAME engine_core DIR src/engine/core DEPS fmt::fmt ...)
#
# Every .cpp below DIR (CONFIGURE_DEPENDS: new files are picked up without
# editing this) belongs to the module. Include paths are rooted at src/, so
# code includes "engine/core/Log.h".
function(coin_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter
    -Wno-missing-field-initializers)
endfunction()

function(coin_module)
  cmake_parse_arguments(M "" "NAME;DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${M_DIR}/*.cpp ${CMAKE_SOURCE_DIR}/${M_DIR}/*.c)
  if(sources)
    add_library(${M_NAME} STATIC ${sources})
    target_include_directories(${M_NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${M_NAME} PUBLIC ${M_DEPS})
    coin_warnings(${M_NAME})
  else()
    add_library(${M_NAME} INTERFACE)
    target_include_directories(${M_NAME} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${M_NAME} INTERFACE ${M_DEPS})
  endif()
endfunction()

# One GoogleTest program per test folder: tests/engine/scene -> test_engine_scene.
function(coin_test_dir)
  cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${T_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "tests/" "" rel ${T_DIR})
  string(REPLACE "/" "_" name "test_${rel}")
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_DEPS} test_support GTest::gtest GTest::gmock)
  coin_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "COINPUSHER_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
endfunction()
