# Builds the web page (app/web) with Vite into app/web/build/, which the shell
# embeds. The page bundles the engine's WebAssembly module, so it is built
# after kavra_wasm. Its npm packages come from tools/deps.sh (npm ci).
set(NORVEL_WEB_DIR "${PROJECT_SOURCE_DIR}/app/web")
find_program(NPM_EXECUTABLE npm REQUIRED)

# The page is versioned with the program: one number for both.
file(READ "${NORVEL_WEB_DIR}/package.json" NORVEL_WEB_PACKAGE)
string(JSON NORVEL_WEB_VERSION GET "${NORVEL_WEB_PACKAGE}" version)
if(NOT NORVEL_WEB_VERSION STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "app/web/package.json has version ${NORVEL_WEB_VERSION}, the project ${PROJECT_VERSION}")
endif()

file(GLOB_RECURSE NORVEL_WEB_SOURCES CONFIGURE_DEPENDS
  "${NORVEL_WEB_DIR}/lib/*" "${NORVEL_WEB_DIR}/components/*" "${NORVEL_WEB_DIR}/pages/*"
  "${NORVEL_WEB_DIR}/static/*")
list(APPEND NORVEL_WEB_SOURCES
  "${NORVEL_WEB_DIR}/index.html" "${NORVEL_WEB_DIR}/error.html" "${NORVEL_WEB_DIR}/hooks.client.ts"
  "${NORVEL_WEB_DIR}/hooks.ts" "${NORVEL_WEB_DIR}/hooks.server.ts"
  "${NORVEL_WEB_DIR}/svelte.config.js" "${NORVEL_WEB_DIR}/vite.config.ts"
  "${NORVEL_WEB_DIR}/package-lock.json")
list(FILTER NORVEL_WEB_SOURCES EXCLUDE REGEX "\\.test\\.ts$")

set(NORVEL_WEB_STAMP "${CMAKE_BINARY_DIR}/web/page-built.stamp")
set(NORVEL_WEB_DEPENDS ${NORVEL_WEB_SOURCES})
if(TARGET kavra_wasm)
  # The module and its loader are copied into engine-build/ by the same target.
  list(APPEND NORVEL_WEB_DEPENDS kavra_wasm "${CMAKE_BINARY_DIR}/wasm/kavra_wasm.wasm"
       "${PROJECT_SOURCE_DIR}/engine/wasm/kavra_wasm.js")
endif()
add_custom_command(OUTPUT "${NORVEL_WEB_STAMP}"
  COMMAND "${NPM_EXECUTABLE}" run --silent build
  COMMAND "${CMAKE_COMMAND}" -E touch "${NORVEL_WEB_STAMP}"
  WORKING_DIRECTORY "${NORVEL_WEB_DIR}"
  DEPENDS ${NORVEL_WEB_DEPENDS}
  COMMENT "Building the web page (vite build)" VERBATIM)
add_custom_target(norvel-web ALL DEPENDS "${NORVEL_WEB_STAMP}")

# The page's type check (svelte-kit sync, then tsc over the modules and their
# tests): the bundler strips types without checking them.
add_test(NAME web_type_check COMMAND "${NPM_EXECUTABLE}" run --silent check
  WORKING_DIRECTORY "${NORVEL_WEB_DIR}")
# The whole page's type check and unit tests are single runs: one and a half
# times a browser suite's limit.
math(EXPR NORVEL_WEB_RUN_TIMEOUT "${NORVEL_SUITE_TIMEOUT} * 3 / 2")
set_tests_properties(web_type_check PROPERTIES LABELS web TIMEOUT ${NORVEL_WEB_RUN_TIMEOUT})

# The page's own tests: Vitest for modules and stores, then the browser
# suites (Debian's chromium through playwright-core) against the built page.
add_test(NAME web_unit COMMAND "${NPM_EXECUTABLE}" exec --no -- vitest run
  WORKING_DIRECTORY "${NORVEL_WEB_DIR}")
set_tests_properties(web_unit PROPERTIES LABELS web TIMEOUT ${NORVEL_WEB_RUN_TIMEOUT})
file(GLOB NORVEL_WEB_BROWSER_SUITES CONFIGURE_DEPENDS "${NORVEL_WEB_DIR}/tests/browser/*.test.mjs")
foreach(suite IN LISTS NORVEL_WEB_BROWSER_SUITES)
  get_filename_component(suite_name "${suite}" NAME_WE)
  add_test(NAME web_browser_${suite_name} COMMAND "${NODE_EXECUTABLE}" --test "${suite}"
    WORKING_DIRECTORY "${NORVEL_WEB_DIR}")
  set_tests_properties(web_browser_${suite_name} PROPERTIES LABELS web TIMEOUT ${NORVEL_SUITE_TIMEOUT})
endforeach()
