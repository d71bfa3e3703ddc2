# The built-in event data: structure, completeness and agreement with the
# independent references (date-holidays, @hebcal/core, Iran's published calendar).
norvel_add_node_test(event_data_check "${PROJECT_SOURCE_DIR}/tools/events/check.test.mjs")
norvel_add_node_test(event_data_references "${PROJECT_SOURCE_DIR}/tools/events/holidays.test.mjs")
norvel_add_node_test(event_data_engine "${PROJECT_SOURCE_DIR}/tools/events/engine-days-off.test.mjs")
if(TEST event_data_engine)
  set_property(TEST event_data_engine APPEND PROPERTY ENVIRONMENT "KAVRA_DAYS_OFF=$<TARGET_FILE:kavra-days-off>")
endif()
