# SPDX-License-Identifier: GPL-3.0-or-later
# Built in the Linux build: the driver of the emulated program's test.
add_executable(tst_emulated_program ${CMAKE_CURRENT_LIST_DIR}/tst_emulated_program.cpp)
target_link_libraries(tst_emulated_program PRIVATE Qt6::Gui qt_test)
zefira_build_paths(tst_emulated_program)
