# The generated tables against their generators (astronomy-engine).
norvel_add_node_test(tables_generators "${PROJECT_SOURCE_DIR}/tools/tables/tables.test.mjs")
