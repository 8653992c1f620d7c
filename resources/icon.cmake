# The application icon: tools/make_icon.py draws it at build time as MAINICON (an .ico of six
# images) and as hicolor PNGs for the Linux desktop. CANTOR_ICON_FILE names the .ico, here and as a
# property of the target cantor_icon, which anything that reads the file should depend on.
# CANTOR_WINDOW_ICON_SIDES, a property of the same target, lists the window icon's sides for
# the Linux back end and the GUI tests.
set(cantor_icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icon)
set(cantor_make_icon ${PROJECT_SOURCE_DIR}/tools/make_icon.py)
set(CANTOR_ICON_FILE ${cantor_icon_dir}/mainicon.ico)
# The sides a window manager shows (title bar, task switcher): the Linux program embeds those
# PNGs, MAINICON<side>, as its window icon, and not the .ico with its big images.
set(cantor_window_icon_sizes 64 48 32 16)

# The tool knows its sizes: it names the files it writes, the .ico first.
execute_process(
  COMMAND ${Python3_EXECUTABLE} ${cantor_make_icon} --outputs ${cantor_icon_dir} ${CANTOR_APP_ID}
  OUTPUT_VARIABLE cantor_icon_outputs OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" cantor_icon_outputs "${cantor_icon_outputs}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${cantor_make_icon})

# The window icon's PNGs among the tool's outputs, each with its resource name.
set(cantor_window_icon_resources)
foreach(size IN LISTS cantor_window_icon_sizes)
  list(APPEND cantor_window_icon_resources MAINICON${size} ${cantor_icon_dir}/hicolor/${size}x${size}/apps/${CANTOR_APP_ID}.png)
endforeach()

add_custom_command(
  OUTPUT ${cantor_icon_outputs}
  COMMAND ${Python3_EXECUTABLE} ${cantor_make_icon} ${cantor_icon_dir} ${CANTOR_APP_ID}
  DEPENDS ${cantor_make_icon} ${PROJECT_SOURCE_DIR}/tools/atomicfile.py
  COMMENT "Drawing the application icon"
  VERBATIM)
add_custom_target(cantor_icon ALL DEPENDS ${cantor_icon_outputs})
# Other directories do not see this variable; they read the path from the target.
set_target_properties(cantor_icon PROPERTIES
  CANTOR_ICON_FILE ${CANTOR_ICON_FILE}
  CANTOR_WINDOW_ICON_SIDES "${cantor_window_icon_sizes}")

if(NOT WIN32 AND CANTOR_BUILD_PROGRAM)
  install(DIRECTORY ${cantor_icon_dir}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()
