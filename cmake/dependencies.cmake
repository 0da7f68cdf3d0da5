# The packages of the optional parts (tools, tests, benchmarks). The library and the stand-in
# platform libraries need none. Every part that is on and lacks a package is named in one error,
# with the Debian packages to install and the option that turns the part off.
set(_vrdx4_missing_parts "")

# vrdx4_require_packages(OPTION PACKAGE...): records that the part of OPTION lacks the packages.
function(vrdx4_require_packages option)
  if(ARGN)
    list(JOIN ARGN " " packages)
    set(_vrdx4_missing_parts "${_vrdx4_missing_parts}\n  ${option} needs the Debian packages ${packages}; install them or configure with -D${option}=OFF"
        PARENT_SCOPE)
  endif()
endfunction()

find_package(Threads REQUIRED)

# vrdx4ctl and its web console; vrdx4-sim needs nothing beyond the C++ library.
if(VRDX4_BUILD_TOOLS AND NOT WIN32 AND NOT VRDX4_FUZZ)
  set(missing "")
  find_package(CLI11 QUIET)
  if(NOT CLI11_FOUND)
    list(APPEND missing libcli11-dev)
  endif()
  find_package(nlohmann_json QUIET)
  if(NOT nlohmann_json_FOUND)
    list(APPEND missing nlohmann-json3-dev)
  endif()
  find_package(fmt QUIET)
  if(NOT fmt_FOUND)
    list(APPEND missing libfmt-dev)
  endif()
  # The web console's server: Boost.Beast on Boost.Asio, headers only.
  find_package(Boost 1.74 QUIET CONFIG)
  if(NOT Boost_FOUND)
    list(APPEND missing libboost-dev)
  endif()
  vrdx4_require_packages(VRDX4_BUILD_TOOLS ${missing})
  # Traces played back: by vrdx4-sim and, when the tools are built, by the stand-in libmctrl.
  set(VRDX4_REPLAY ON)
endif()

if(VRDX4_BUILD_TESTS AND NOT VRDX4_FUZZ)
  set(missing "")
  # Debian's GoogleTest, or (cross builds) its sources, built in the tree by tests/.
  find_package(GTest QUIET)
  if(NOT GTest_FOUND AND NOT EXISTS /usr/src/googletest/CMakeLists.txt)
    list(APPEND missing googletest libgtest-dev libgmock-dev)
  endif()
  find_package(Python3 QUIET COMPONENTS Interpreter)
  if(NOT Python3_Interpreter_FOUND)
    list(APPEND missing python3)
  endif()
  vrdx4_require_packages(VRDX4_BUILD_TESTS ${missing})
endif()

if(VRDX4_BUILD_BENCHMARKS AND NOT WIN32 AND NOT VRDX4_FUZZ AND NOT VRDX4_SANITIZE)
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    vrdx4_require_packages(VRDX4_BUILD_BENCHMARKS libbenchmark-dev)
  endif()
endif()

if(_vrdx4_missing_parts)
  message(FATAL_ERROR "Missing packages:${_vrdx4_missing_parts}")
endif()
