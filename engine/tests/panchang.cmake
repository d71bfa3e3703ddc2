# The generator of the festival table still reproduces the committed table.
norvel_add_node_test(panchang_table_generator "${PROJECT_SOURCE_DIR}/tools/panchang/table.test.js")

# The published festival days that the table is checked against.
target_compile_definitions(kavra_panchang_published_test PRIVATE
  PANCHANG_PUBLISHED_FIXTURE="${CMAKE_CURRENT_SOURCE_DIR}/tests/panchang_published.txt")
