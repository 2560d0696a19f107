# Warnings shared by every target of ours, as errors: our code builds warning-free. Third-party
# headers come in as system headers (imported targets, SYSTEM include directories), so their
# warnings stay out.
add_library(tarn_warnings INTERFACE)
target_compile_options(tarn_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers -Werror)

# tarn_library(NAME DIRS dir... [EXCLUDE dir...] DEPS dep...): a static library from every .cpp
# under the given directories (relative to src/) but those under an excluded one, or an
# interface library while a folder is empty.
function(tarn_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/src/${dir})
      message(FATAL_ERROR "${name}: src/${dir} does not exist")
    endif()
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/src/${dir}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE tarn_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# tarn_game_library(NAME DIRS dir... [EXCLUDE dir...]): the next game library up. It links the
# one declared before it (the first links the engine), so it may use every folder below it and
# none above; tools/check-includes holds the sources to the same order.
set_property(GLOBAL PROPERTY TARN_GAME_TOP tarn_platform_app)
function(tarn_game_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE" ${ARGN})
  get_property(below GLOBAL PROPERTY TARN_GAME_TOP)
  tarn_library(${name} DIRS ${ARG_DIRS} EXCLUDE ${ARG_EXCLUDE} DEPS ${below})
  set_property(GLOBAL PROPERTY TARN_GAME_TOP ${name})
endfunction()

# tarn_test_dir(DIR LABEL label LIBS lib... [FIXTURES dir...]): one GoogleTest program per test
# folder; FIXTURES lends it the fixture sources and headers of other test folders (the .cpp files
# there that are not tests).
function(tarn_test_dir dir)
  cmake_parse_arguments(ARG "" "LABEL" "LIBS;FIXTURES" ${ARGN})
  if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/tests/${dir})
    message(FATAL_ERROR "tests/${dir} does not exist")
  endif()
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  set(fixture_dirs)
  foreach(fixture IN LISTS ARG_FIXTURES)
    file(GLOB lent CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${fixture}/*Fixture.cpp)
    list(APPEND found ${lent})
    list(APPEND fixture_dirs ${PROJECT_SOURCE_DIR}/tests/${fixture})
  endforeach()
  string(REPLACE "/" "_" target "test_${dir}")
  add_executable(${target} ${found} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests ${fixture_dirs})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} tarn_testsupport GTest::gtest GTest::gmock tarn_warnings)
  # GoogleTest's assertion macros are built to sit safely in an unbraced if; GCC still warns.
  # Test sources are compiled without optimisation: they only set up and check, the code under
  # test comes optimised from the libraries, and their compile costs a fifth to a quarter less.
  target_compile_options(${target} PRIVATE -Wno-dangling-else -O0)
  target_compile_definitions(${target} PRIVATE TARN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(TARGET tarn)
    target_compile_definitions(${target} PRIVATE TARN_BINARY="$<TARGET_FILE:tarn>")
  endif()
  if(dir STREQUAL "e2e")
    add_dependencies(${target} tarn)  # end-to-end tests drive the binary
  endif()
  # Device defaults (offscreen video, silent audio) are set by the programs' own main.
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${ARG_LABEL})
endfunction()
include(GoogleTest)
