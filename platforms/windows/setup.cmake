# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build: where its programs go, and Wine for its tests.
# Every program and test beside the libraries it loads, as on the lab
# machines.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
if(CMAKE_CROSSCOMPILING)
  # The tests run under Wine.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/platforms/windows/run/run_under_wine.sh)
endif()
# GNU ld orders a program's imported DLLs by the paths of their import
# libraries: linked from copies in the build, by relative paths, Qt's come
# after MinGW's wherever Qt's cache is, and zefira.exe is the same bytes.
foreach(module Core Gui Widgets Test)
  if(TARGET Qt6::${module})
    get_target_property(implib Qt6::${module} IMPORTED_IMPLIB_RELEASE)
    configure_file(${implib} ${CMAKE_BINARY_DIR}/qt-import/libQt6${module}.a COPYONLY)
    set_property(TARGET Qt6::${module} PROPERTY IMPORTED_IMPLIB_RELEASE ${CMAKE_BINARY_DIR}/qt-import/libQt6${module}.a)
  endif()
endforeach()
