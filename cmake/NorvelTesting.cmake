# Helpers shared by every test directory.
find_package(GTest REQUIRED)
include(GoogleTest)
find_program(NODE_EXECUTABLE node)

# norvel_add_gtest(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable whose cases CTest lists one by one.
function(norvel_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS native)
endfunction()

# norvel_add_node_test(<name> <script> [args...])
# A `node --test` suite. Skipped in sanitizer builds, which rebuild only native code.
function(norvel_add_node_test name script)
  if(NORVEL_SANITIZE OR NOT NODE_EXECUTABLE)
    return()
  endif()
  add_test(NAME ${name} COMMAND ${NODE_EXECUTABLE} --test ${script} ${ARGN})
  set_tests_properties(${name} PROPERTIES LABELS node)
endfunction()
