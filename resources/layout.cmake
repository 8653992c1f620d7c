# The layout of TForm1: tools/layout_to_stream.py turns the text into the binary stream that
# the form reads at start-up. CANTOR_TFORM1_STREAM names the stream, here and as a property of
# the target cantor_layout, which anything that reads the file should depend on.
set(CANTOR_TFORM1_STREAM ${CMAKE_CURRENT_BINARY_DIR}/TFORM1.bin)

add_custom_command(
  OUTPUT ${CANTOR_TFORM1_STREAM}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/layout_to_stream.py
          ${CMAKE_CURRENT_LIST_DIR}/form1.layout ${CANTOR_TFORM1_STREAM}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/form1.layout ${PROJECT_SOURCE_DIR}/tools/layout_to_stream.py
          ${PROJECT_SOURCE_DIR}/tools/atomicfile.py
  COMMENT "Converting the layout of TForm1 into its binary stream"
  VERBATIM)
add_custom_target(cantor_layout ALL DEPENDS ${CANTOR_TFORM1_STREAM})
set_target_properties(cantor_layout PROPERTIES CANTOR_TFORM1_STREAM ${CANTOR_TFORM1_STREAM})
