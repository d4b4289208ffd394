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

# Each module sees only its own headers and those of the modules it links: its include root is a
# folder of the build holding a link to the module's own folder (build/include/game_table/game/table
# -> src/game/table), and linking a module hands on its root. So "game/ui/UIManager.h" resolves in
# game_table, which links game_ui, and fails to compile in game_core, which does not.
# FLAT: the module is the files directly in DIR (the game's boot hub at the top of src/game); its
# root is src/ itself, since nothing but the app and the tests sits above it.
function(coin_module)
  cmake_parse_arguments(M "FLAT" "NAME;DIR" "DEPS" ${ARGN})
  if(M_FLAT)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${M_DIR}/*.cpp ${CMAKE_SOURCE_DIR}/${M_DIR}/*.c)
    set(root ${CMAKE_SOURCE_DIR}/src)
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${M_DIR}/*.cpp ${CMAKE_SOURCE_DIR}/${M_DIR}/*.c)
    set(root ${CMAKE_BINARY_DIR}/include/${M_NAME})
    string(REGEX REPLACE "^src/" "" rel ${M_DIR})
    get_filename_component(parent ${root}/${rel} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    # A folder that does not exist yet (a subsystem still to be written) links ahead of it.
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${M_DIR} ${root}/${rel} SYMBOLIC)
  endif()
  if(sources)
    add_library(${M_NAME} STATIC ${sources})
    target_include_directories(${M_NAME} PUBLIC ${root})
    target_link_libraries(${M_NAME} PUBLIC ${M_DEPS})
    coin_warnings(${M_NAME})
  else()
    add_library(${M_NAME} INTERFACE)
    target_include_directories(${M_NAME} INTERFACE ${root})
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
