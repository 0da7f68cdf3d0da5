# What the MinGW-w64 toolchains share; the including file sets MINGW_TRIPLE, MINGW_WINEARCH and
# MINGW_WINE_NAMES (the Wine loaders that run its programs, first found wins).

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

# Link libgcc, libstdc++ and winpthread statically, so that the DLLs and EXEs need
# nothing beyond KERNEL32.dll and msvcrt.dll (and each other).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# ctest and gtest_discover_tests run the test programs through Wine, quietly and
# without the Mono/Gecko installers, in a prefix of its own (created on first use).
find_program(WINE_EXECUTABLE NAMES ${MINGW_WINE_NAMES} PATHS /usr/lib/wine)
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
      WINEPREFIX=${MINGW_WINEPREFIX} WINEARCH=${MINGW_WINEARCH} WINEDEBUG=-all
      WINEDLLOVERRIDES=mscoree,mshtml=
      ${WINE_EXECUTABLE})
endif()
