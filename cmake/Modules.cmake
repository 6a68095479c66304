# The files of `directory` matching `pattern`, listed again whenever the
# directory changes (a file added, removed or renamed): the build tool looks
# at the directory's own time, which costs it one look, where having CMake
# list every directory again would start CMake at every build.
function(tvx_glob variable directory pattern)
  file(GLOB found ${directory}/${pattern})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${directory})
  set(${variable} ${found} PARENT_SCOPE)
endfunction()

# Each module directory is one static library made of every .cpp in it, so that
# a module can grow without touching any other build file.
function(tvx_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  tvx_glob(sources ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# One GoogleTest program per test directory, every .cpp in it: the directory
# kit/windows (under tests/) gives tests_kit_windows. Its tests run with
# ENVIRONMENT, one VAR=value (TVX_BINARY_DIR, the build directory, unless
# given).
function(tvx_tests dir)
  cmake_parse_arguments(ARG "" "ENVIRONMENT" "DEPS" ${ARGN})
  tvx_glob(sources ${CMAKE_CURRENT_SOURCE_DIR}/${dir} *.cpp)
  string(REPLACE "/" "_" name ${dir})
  add_executable(tests_${name} ${sources})
  target_link_libraries(tests_${name} PRIVATE ${ARG_DEPS} tvx_test_support GTest::gtest GTest::gtest_main)
  set(environment "TVX_BINARY_DIR=${PROJECT_BINARY_DIR}")
  if(ARG_ENVIRONMENT)
    set(environment "${ARG_ENVIRONMENT}")
  endif()
  gtest_discover_tests(tests_${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ENVIRONMENT "${environment}")
endfunction()
