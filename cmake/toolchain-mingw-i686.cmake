# Cross build for 32-bit Windows with Debian's MinGW-w64 (posix threads variant),
# tests run under Wine. Use: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-i686.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(MINGW_TRIPLE i686-w64-mingw32)
set(MINGW_WINEARCH win32)
set(MINGW_WINE_NAMES wine)

# Double arithmetic in SSE2 registers, as on x86-64: the x87 unit's extended precision would change
# results that depend on rounding (0.125 lux would encode as 12 hundredths instead of 13).
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw-common.cmake)
