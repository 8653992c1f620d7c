# Gives a Windows executable its version resource, filled in from the project's version and the
# target's name.
function(cantor_version_resource target)
  set(CANTOR_RC_TARGET ${target})
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/resources/version.rc.in ${script} @ONLY)
  target_sources(${target} PRIVATE ${script})
endfunction()
