# norvel_embed_text(<target> INPUT <file> NAMESPACE <ns> FUNCTION <name>)
# Adds to <target> a generated source defining std::string_view <ns>::<name>(),
# the file's bytes; regenerated whenever the file changes.
function(norvel_embed_text target)
  cmake_parse_arguments(ARG "" "INPUT;NAMESPACE;FUNCTION" "" ${ARGN})
  set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded/${ARG_FUNCTION}.cpp")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" -DINPUT=${ARG_INPUT} -DOUTPUT=${output}
            -DNAMESPACE=${ARG_NAMESPACE} -DFUNCTION=${ARG_FUNCTION}
            -P "${NORVEL_EMBED_SCRIPT}"
    DEPENDS "${ARG_INPUT}" "${NORVEL_EMBED_SCRIPT}"
    COMMENT "Embedding ${ARG_INPUT}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()
set(NORVEL_EMBED_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/EmbedText.cmake")
