# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads variant),
# tests run under 64-bit Wine. Use: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(MINGW_TRIPLE x86_64-w64-mingw32)
set(MINGW_WINEARCH win64)
# Debian's wine64 package puts its loader in /usr/lib/wine; /usr/bin/wine would pick the 32-bit one.
set(MINGW_WINE_NAMES wine64)

include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw-common.cmake)
