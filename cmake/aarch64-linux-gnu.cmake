# Cross-compiles the core and its tests for aarch64 with Debian's cross compiler, which finds
# the arm64 multiarch packages (MPFR, GMP) in /usr/include and /usr/lib/aarch64-linux-gnu.
# The tests run the programs under qemu's user-mode emulation, with the cross compiler's C
# library; the multiarch libraries are found in the host's /usr/lib/aarch64-linux-gnu.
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

if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(QEMU_AARCH64 qemu-aarch64 REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_AARCH64} -L /usr/${crossTarget})
endif()
