# The event suites read their JSON fixtures from engine/tests/fixtures.
foreach(fixture_test kavra_prepared_event_set_test kavra_occurrences_test kavra_rule_evaluation_test)
  if(TARGET ${fixture_test})
    target_compile_definitions(${fixture_test} PRIVATE
      KAVRA_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures")
  endif()
endforeach()
if(TARGET kavra-bench)
  target_compile_definitions(kavra-bench PRIVATE
    KAVRA_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures")
endif()
