# Warnings shared by every target of ours.
add_library(tarn_warnings INTERFACE)
target_compile_options(tarn_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

# tarn_library(NAME DIRS dir... DEPS dep...): a static library from every .cpp under the
# given directories (relative to src/), or an interface library while a folder is empty.
function(tarn_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND sources ${found})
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

# tarn_test_dir(DIR LABEL label LIBS lib...): one GoogleTest program per test folder.
function(tarn_test_dir dir)
  cmake_parse_arguments(ARG "" "LABEL" "LIBS" ${ARGN})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT found)
    return()
  endif()
  string(REPLACE "/" "_" target "test_${dir}")
  add_executable(${target} ${found} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  # The game library carries self-registering scene builders: link all of it.
  set(libs)
  foreach(lib IN LISTS ARG_LIBS)
    if(lib STREQUAL "tarn_game")
      list(APPEND libs "$<LINK_LIBRARY:WHOLE_ARCHIVE,tarn_game>")
    else()
      list(APPEND libs ${lib})
    endif()
  endforeach()
  target_link_libraries(${target} PRIVATE ${libs} tarn_testsupport GTest::gtest GTest::gmock tarn_warnings)
  target_compile_definitions(${target} PRIVATE
    TARN_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TARN_BINARY="$<TARGET_FILE:tarn>")
  if(dir STREQUAL "e2e")
    add_dependencies(${target} tarn)  # end-to-end tests drive the binary
  endif()
  # Device defaults (offscreen video, silent audio) are set by the programs' own main.
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${ARG_LABEL})
endfunction()
include(GoogleTest)
