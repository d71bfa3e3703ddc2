# date-easter as an independent reference for both Easter computations
# (needs the npm dev dependencies of tools/).
norvel_add_node_test(kavra_easter_reference "${CMAKE_CURRENT_LIST_DIR}/easter_reference.test.mjs")
if(TEST kavra_easter_reference)
  set_property(TEST kavra_easter_reference APPEND PROPERTY
    ENVIRONMENT "KAVRA_EASTER=$<TARGET_FILE:kavra-easter>")
endif()
