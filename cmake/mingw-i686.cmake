# Cross-compiles the 32-bit Windows build with Debian's mingw-w64 i686 toolchain, in its POSIX
# thread model (GoogleTest needs std::mutex). The programs link libgcc, libstdc++ and
# winpthreads statically, so they need nothing but Windows' own DLLs, and they run under Wine
# when the build runs them (tests).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(mingwTarget i686-w64-mingw32)
set(CMAKE_C_COMPILER ${mingwTarget}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingwTarget}-g++-posix)
set(CMAKE_RC_COMPILER ${mingwTarget}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingwTarget})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Doubles are computed in SSE2 registers, so no result depends on the precision mode that a
# library may set in the x87 FPU.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# The security flags Windows looks for in a 32-bit program, said explicitly rather than left to
# the linker's defaults: a relocatable image (ASLR), data never executed (DEP), and no
# compatibility shims under Remote Desktop.
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,--dynamicbase,--nxcompat,--tsaware")

# Tests run the programs through Wine, in a prefix of the build's own.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CMAKE_BINARY_DIR}/wineprefix)
endif()
