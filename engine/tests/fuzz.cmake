# The libFuzzer target of the JSON and event-data readers, built with clang in
# its own directory and run for a bounded time (release build only).
if(NOT NORVEL_SANITIZE)
  add_test(NAME kavra_event_data_fuzz
           COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/run_fuzz.sh"
                   "${CMAKE_BINARY_DIR}/../fuzz" 25)
  set_tests_properties(kavra_event_data_fuzz PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900 LABELS fuzz)
endif()
