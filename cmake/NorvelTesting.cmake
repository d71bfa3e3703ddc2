# Helpers shared by every test directory.
find_package(GTest REQUIRED)
include(GoogleTest)
find_program(NODE_EXECUTABLE node)

# Every test has a time limit, so that one that hangs fails with its name
# instead of stalling the run. The limits catch hangs, not slowness: they
# are several times what a 2-core machine under heavy load takes, and above
# the waits inside the tests (app/shell/tests/waiting.hpp: 120 s each). The
# sanitizers slow native code several times over. Two whole runs at once on
# 8 cores took up to 1,190 s for the page's unit run and over 900 s for the
# longest browser suites (layout, month), each beside seven other suites and
# their browsers.
set(NORVEL_TEST_TIMEOUT 600 CACHE STRING "Time limit in seconds of one native test case")
set(NORVEL_SUITE_TIMEOUT 2400 CACHE STRING "Time limit in seconds of one node or browser suite")
if(NORVEL_SANITIZE)
  math(EXPR NORVEL_CASE_TIMEOUT "${NORVEL_TEST_TIMEOUT} * 3")
else()
  set(NORVEL_CASE_TIMEOUT "${NORVEL_TEST_TIMEOUT}")
endif()

# norvel_require_test_limits(): at the end of the calling directory, fails
# the configuration if one of its tests has no time limit.
function(norvel_require_test_limits)
  cmake_language(DEFER CALL _norvel_check_test_limits)
endfunction()
function(_norvel_check_test_limits)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} TIMEOUT limit)
    if(NOT limit)
      message(FATAL_ERROR "test ${test} has no TIMEOUT: if it hung, it would stall the whole run")
    endif()
  endforeach()
endfunction()

# norvel_add_gtest(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable whose cases CTest lists one by one, each with
# its own time limit.
function(norvel_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS native TIMEOUT ${NORVEL_CASE_TIMEOUT})
endfunction()

# norvel_add_node_test(<name> <script> [args...])
# A `node --test` suite. Skipped in sanitizer builds, which rebuild only native code.
function(norvel_add_node_test name script)
  if(NORVEL_SANITIZE OR NOT NODE_EXECUTABLE)
    return()
  endif()
  add_test(NAME ${name} COMMAND ${NODE_EXECUTABLE} --test ${script} ${ARGN})
  set_tests_properties(${name} PROPERTIES LABELS node TIMEOUT ${NORVEL_SUITE_TIMEOUT})
endfunction()
