# The layout of TForm1: tools/layout_to_stream.py turns the text into the binary stream that
# the form reads at start-up. CANTOR_TFORM1_STREAM names the stream, here and as a property of
# the target cantor_layout, which anything that reads the file should depend on.

# Makes the target `target`, which converts the layout text `source` into the stream `output`.
function(cantor_layout_stream target source output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/layout_to_stream.py ${source} ${output}
    DEPENDS ${source} ${PROJECT_SOURCE_DIR}/tools/layout_to_stream.py ${PROJECT_SOURCE_DIR}/tools/atomicfile.py
    COMMENT "Converting the layout ${source} into its binary stream"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()

set(CANTOR_TFORM1_STREAM ${CMAKE_CURRENT_BINARY_DIR}/TFORM1.bin)
cantor_layout_stream(cantor_layout ${CMAKE_CURRENT_LIST_DIR}/form1.layout ${CANTOR_TFORM1_STREAM})
set_target_properties(cantor_layout PROPERTIES CANTOR_TFORM1_STREAM ${CANTOR_TFORM1_STREAM})

# The tests and benchmarks take the controls' places from the layout itself: the target
# form1_layout gives them the header form1_layout.h, with Form1Layout::PaintBox1 and the others.
set(cantor_layout_header_dir ${CMAKE_CURRENT_BINARY_DIR}/include)
set(cantor_layout_header ${cantor_layout_header_dir}/form1_layout.h)
add_custom_command(
  OUTPUT ${cantor_layout_header}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/layout_bounds.py ${CMAKE_CURRENT_LIST_DIR}/form1.layout
          ${cantor_layout_header}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/form1.layout ${PROJECT_SOURCE_DIR}/tools/layout_bounds.py
          ${PROJECT_SOURCE_DIR}/tools/layout_to_stream.py ${PROJECT_SOURCE_DIR}/tools/atomicfile.py
  COMMENT "Writing the places of the layout's controls into form1_layout.h"
  VERBATIM)
add_custom_target(cantor_layout_header DEPENDS ${cantor_layout_header})
add_library(form1_layout INTERFACE)
target_include_directories(form1_layout INTERFACE ${cantor_layout_header_dir})
add_dependencies(form1_layout cantor_layout_header)
