# Cross build for 32-bit Windows with Debian's MinGW-w64 (posix threads variant),
# tests run under Wine. Use: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-i686.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(MINGW_TRIPLE i686-w64-mingw32)

# The posix variant is required: GCC 12's win32 variant has no std::thread or std::mutex.
find_program(CMAKE_C_COMPILER NAMES ${MINGW_TRIPLE}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${MINGW_TRIPLE}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${MINGW_TRIPLE}-windres)
find_program(MINGW_DLLTOOL NAMES ${MINGW_TRIPLE}-dlltool)
find_program(MINGW_OBJDUMP NAMES ${MINGW_TRIPLE}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Double arithmetic in SSE2 registers, as on x86-64: the x87 unit's extended precision would change
# results that depend on rounding (0.125 lux would encode as 12 hundredths instead of 13).
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

# Link libgcc, libstdc++ and winpthread statically, so that the DLLs and EXEs need
# nothing beyond KERNEL32.dll and msvcrt.dll (and each other).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# ctest and gtest_discover_tests run the test programs through Wine, quietly and
# without the Mono/Gecko installers, in a prefix of its own (created on first use).
find_program(WINE_EXECUTABLE NAMES wine)
if(NOT DEFINED CACHE{MINGW_WINEPREFIX})
  if(DEFINED ENV{WINEPREFIX})
    set(_mingw_wineprefix "$ENV{WINEPREFIX}")
  else()
    # One prefix per build tree, so that builds side by side do not share Wine's registry.
    set(_mingw_wineprefix "${CMAKE_BINARY_DIR}/wineprefix")
  endif()
  set(MINGW_WINEPREFIX "${_mingw_wineprefix}" CACHE PATH "Wine prefix used to run test programs")
endif()
if(WINE_EXECUTABLE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_COMMAND} -E env
      WINEPREFIX=${MINGW_WINEPREFIX} WINEARCH=win32 WINEDEBUG=-all
      WINEDLLOVERRIDES=mscoree,mshtml=
      ${WINE_EXECUTABLE})
endif()
