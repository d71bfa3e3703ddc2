# The built-in event data: structure, completeness and agreement with the
# independent references (date-holidays, @hebcal/core, Iran's published calendar).
norvel_add_node_test(event_data_check "${PROJECT_SOURCE_DIR}/tools/events/check.test.mjs")
norvel_add_node_test(event_data_references "${PROJECT_SOURCE_DIR}/tools/events/holidays.test.mjs")
