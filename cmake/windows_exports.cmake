# Exports of a Windows DLL: the .def file fixes the undecorated __stdcall names and ordinals, and
# after linking the import library is remade so that callers compiled against the __stdcall
# declarations link to those exports (by ordinal only with NONAME).
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(vrdx4_exports_from_def target def_file)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "NONAME" "" "")
  target_sources(${target} PRIVATE ${def_file})
  target_link_options(${target} PRIVATE -Wl,--enable-stdcall-fixup)
  set(noname "")
  if(ARG_NONAME)
    set(noname --noname)
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/make_import_library.py
            --def ${def_file} --dll $<TARGET_FILE:${target}> --out $<TARGET_LINKER_FILE:${target}>
            --nm ${CMAKE_NM} --dlltool ${MINGW_DLLTOOL} ${noname}
    VERBATIM)
endfunction()
