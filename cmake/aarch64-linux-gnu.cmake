# Cross-compiles for aarch64 with Debian's cross compiler, which finds the arm64 multiarch
# packages (Qt 6, MPFR, GMP) in /usr/include and /usr/lib/aarch64-linux-gnu. Qt's tools that
# run at build time (moc, rcc) are the build machine's own, from its native Qt packages.
# The tests run the programs under qemu's user-mode emulation with the arm64 system libraries
# that Debian installs beside the native ones (-L /: the dynamic loader at /lib).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(crossTarget aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${crossTarget}-gcc)
set(CMAKE_CXX_COMPILER ${crossTarget}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${crossTarget} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config, which Qt asks for some of its own dependencies, reads the arm64 packages' files.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${crossTarget}/pkgconfig:/usr/share/pkgconfig)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake)

if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(QEMU_AARCH64 qemu-aarch64 REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_AARCH64} -L /)
endif()
