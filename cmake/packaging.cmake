# Packages of the installed tree (cmake/install.cmake) made with `cpack`: on Linux a tarball and a
# Debian package (libvrdx4, installing into /usr), on Windows a zip named win32 or win64. Each holds
# the licence and the docs besides what `cmake --install` puts in place.
if(WIN32)
  # A zip is unpacked anywhere: the licence and the docs at its top.
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/CHANGELOG.md
          DESTINATION .)
else()
  # Debian keeps a package's licence as /usr/share/doc/PACKAGE/copyright.
  set(VRDX4_PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/libvrdx4)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${VRDX4_PACKAGE_DOC_DIR} RENAME copyright)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/docs/cli.md
          DESTINATION ${VRDX4_PACKAGE_DOC_DIR})
endif()

set(CPACK_PACKAGE_NAME libVRDX4)
set(CPACK_PACKAGE_VENDOR "libVRDX4 contributors")
set(CPACK_PACKAGE_CONTACT "libVRDX4 contributors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Control library of the Vardo Orbit Probe Mk-II sensor unit")
set(CPACK_PACKAGE_DESCRIPTION
    "libVRDX4 finds Vardo Orbit Probe Mk-II sensor units on a monitor's control channel and on serial ports, arbitrates control by a PIN, runs measurements and reads and writes the unit's calibration and correction records through plain C functions. The package holds the library with its stand-in platform libraries, the header, a CMake package and vrdx4.pc, the command-line tool vrdx4ctl and the simulator vrdx4-sim.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_SYSTEM_NAME win64)
  else()
    set(CPACK_SYSTEM_NAME win32)
  endif()
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
  set(CPACK_GENERATOR TGZ DEB)
endif()

set(CPACK_DEBIAN_PACKAGE_NAME libvrdx4)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
# Only the Debian package goes into /usr; the archives are unpacked where their user chooses.
file(WRITE ${PROJECT_BINARY_DIR}/CPackPerGenerator.cmake [[
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()
]])
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackPerGenerator.cmake)
# dpkg-shlibdeps computes Depends and `file` finds the shared objects to list in the shlibs file.
find_program(VRDX4_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(VRDX4_FILE file)
if(VRDX4_DPKG_SHLIBDEPS AND VRDX4_FILE)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
else()
  # Debian 12's names; the tools link fmt's shared library (Boost's Beast and Asio are headers only).
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, libfmt9")
endif()

include(CPack)
