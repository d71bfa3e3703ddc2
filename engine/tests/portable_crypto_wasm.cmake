# The portable cryptography built with Emscripten, as the WebAssembly module
# uses it (32-bit size_t, emulated 128-bit products), run under node's WASI.
find_program(EMXX_EXECUTABLE em++)
if(EMXX_EXECUTABLE AND NOT EMSCRIPTEN)
  norvel_add_node_test(kavra_portable_crypto_wasm "${CMAKE_CURRENT_LIST_DIR}/portable_crypto_wasm.test.mjs")
  if(TEST kavra_portable_crypto_wasm)
    set_property(TEST kavra_portable_crypto_wasm APPEND PROPERTY
      ENVIRONMENT "EMXX=${EMXX_EXECUTABLE};KAVRA_WASM_WORK=${CMAKE_CURRENT_BINARY_DIR}/portable-crypto-wasm")
  endif()
endif()
