# Manifests signed by the independent Node signer (tools/package/) checked
# with the engine through its kavra-manifest program.
norvel_add_node_test(kavra_package_signer "${CMAKE_CURRENT_LIST_DIR}/package_signer.test.mjs")
if(TEST kavra_package_signer)
  set_property(TEST kavra_package_signer APPEND PROPERTY
    ENVIRONMENT "KAVRA_MANIFEST=$<TARGET_FILE:kavra-manifest>")
endif()
