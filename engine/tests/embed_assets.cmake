# The page embedder (tools/embed-assets.mjs): file order and sizes.
norvel_add_node_test(embed_assets "${PROJECT_SOURCE_DIR}/tools/embed-assets.test.mjs")
