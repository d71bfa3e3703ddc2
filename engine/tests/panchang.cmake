# The generator of the festival table still reproduces the committed table.
norvel_add_node_test(panchang_table_generator "${PROJECT_SOURCE_DIR}/tools/panchang/table.test.js")
