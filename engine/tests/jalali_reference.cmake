# jalaali-js as an independent reference for the year starts and the
# Gregorian day count (needs the npm dev dependencies of tools/).
norvel_add_node_test(kavra_jalali_reference "${CMAKE_CURRENT_LIST_DIR}/jalali_reference.test.mjs")
if(TEST kavra_jalali_reference)
  set_property(TEST kavra_jalali_reference APPEND PROPERTY
    ENVIRONMENT "KAVRA_DUMP_YEARS=$<TARGET_FILE:kavra-dump-years>")
endif()
