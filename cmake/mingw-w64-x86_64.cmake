# Cross build for 64-bit Windows with the MinGW-w64 compiler (Debian's
# g++-mingw-w64-x86-64-posix). The program comes out as one forca.exe that
# needs no DLL beyond those that Windows itself ships.
#
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#   cmake --build build-win

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(FORCA_MINGW_PREFIX x86_64-w64-mingw32)
# The -posix variant has the C++ threads library; the plain name may be the
# win32 variant, so it is only a fallback.
find_program(CMAKE_CXX_COMPILER NAMES ${FORCA_MINGW_PREFIX}-g++-posix ${FORCA_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${FORCA_MINGW_PREFIX}-gcc-posix ${FORCA_MINGW_PREFIX}-gcc)
find_program(CMAKE_RC_COMPILER NAMES ${FORCA_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${FORCA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libstdc++, libgcc and winpthread go inside the executable.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
