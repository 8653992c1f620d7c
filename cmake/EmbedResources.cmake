# cantor_embed_resources(TARGET <name> RESOURCES <NAME1> <file1> [<NAME2> <file2> ...])
#
# Makes the static library <name> whose generated source holds the bytes of the files and
# defines ProgramResources (platform/ui/programresources.h) over them, by exact name. The source is made
# again whenever a file or the generator changes. A file may be the output of a custom command
# of the calling directory.
function(cantor_embed_resources)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "TARGET" "RESOURCES")
  if(NOT arg_TARGET OR arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "usage: cantor_embed_resources(TARGET <name> RESOURCES <NAME> <file> ...)")
  endif()
  list(LENGTH arg_RESOURCES count)
  math(EXPR odd "${count} % 2")
  if(count EQUAL 0 OR odd)
    message(FATAL_ERROR "cantor_embed_resources(${arg_TARGET}): RESOURCES takes pairs of a name and a file")
  endif()

  set(arguments)
  set(files)
  math(EXPR last "${count} - 1")
  foreach(index RANGE 0 ${last} 2)
    math(EXPR fileIndex "${index} + 1")
    list(GET arg_RESOURCES ${index} name)
    list(GET arg_RESOURCES ${fileIndex} file)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND arguments ${name} ${file})
    list(APPEND files ${file})
  endforeach()

  set(tool ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tools/embed_resources.py)
  cmake_path(NORMAL_PATH tool)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${arg_TARGET}.cpp)
  add_custom_command(
    OUTPUT ${source}
    COMMAND ${Python3_EXECUTABLE} ${tool} ${source} ${arguments}
    DEPENDS ${tool} ${PROJECT_SOURCE_DIR}/tools/atomicfile.py ${files}
    COMMENT "Embedding resources into ${arg_TARGET}"
    VERBATIM)
  add_library(${arg_TARGET} STATIC ${source})
  target_link_libraries(${arg_TARGET} PUBLIC ui)
endfunction()
