# @hebcal/core and lunar-javascript as independent references for the Hebrew
# and Chinese dates (needs the npm dev dependencies of tools/).
norvel_add_node_test(kavra_lunisolar_reference "${CMAKE_CURRENT_LIST_DIR}/lunisolar_reference.test.mjs")
if(TEST kavra_lunisolar_reference)
  set_property(TEST kavra_lunisolar_reference APPEND PROPERTY
    ENVIRONMENT "KAVRA_LUNISOLAR=$<TARGET_FILE:kavra-lunisolar>")
endif()
