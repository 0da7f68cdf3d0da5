# What `cmake --install` puts in place: the header, the library with its version, the stand-in
# platform libraries beside it, the tools (when built), a CMake package (find_package(VRDX4), VRDX4::VRDX4) and
# the pkg-config file vrdx4.pc. On Windows also the import library and the .def.
include(CMakePackageConfigHelpers)

set(VRDX4_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/VRDX4)

# The platform libraries go in the export set too: the library links them.
install(TARGETS VRDX4 mctrl Serial EXPORT VRDX4Targets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/VRDX4.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(WIN32)
  install(FILES ${PROJECT_SOURCE_DIR}/src/libVRDX4.def DESTINATION ${CMAKE_INSTALL_LIBDIR})
  # The recording DLLs, for a user to put beside a host (tools/vrdx4-record/README.md); their
  # import libraries, which would take the place of the real ones', are left out.
  install(TARGETS vrdx4_record_trace record_mctrl record_serial
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}/record
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}/record COMPONENT record_import_libraries EXCLUDE_FROM_ALL)
elseif(VRDX4_BUILD_TOOLS)
  install(TARGETS vrdx4ctl vrdx4-sim vrdx4-record RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The recording stand-ins in a folder of their own, below the platform libraries they forward to.
  install(TARGETS vrdx4_record_trace record_mctrl record_serial
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/vrdx4-record)
endif()

install(EXPORT VRDX4Targets NAMESPACE VRDX4:: DESTINATION ${VRDX4_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VRDX4Config.cmake.in
                              ${CMAKE_CURRENT_BINARY_DIR}/VRDX4Config.cmake INSTALL_DESTINATION ${VRDX4_CMAKE_DIR})
# The soname changes only when the ABI breaks, with the major version.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/VRDX4ConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/VRDX4Config.cmake ${CMAKE_CURRENT_BINARY_DIR}/VRDX4ConfigVersion.cmake
        DESTINATION ${VRDX4_CMAKE_DIR})

# The prefix as seen from the folder of vrdx4.pc, so that the installed tree can be moved.
file(RELATIVE_PATH VRDX4_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" VRDX4_PC_TO_PREFIX "${VRDX4_PC_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/vrdx4.pc.in ${CMAKE_CURRENT_BINARY_DIR}/vrdx4.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vrdx4.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
