# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build: what emscripten links, and the page its tests run in.
# Qt's JavaScript glue needs two of emscripten's string functions, and the
# tests' runner sets the environment (ENV). Nothing builds code from
# strings: the page's Content-Security-Policy forbids it.
add_link_options("SHELL:-sEXPORTED_RUNTIME_METHODS=UTF16ToString,stringToUTF16,ENV" "SHELL:-sDYNAMIC_EXECUTION=0")
# The linker's own optimisation of a whole Qt program takes a minute at
# -O3 and seconds at -O1, and the code is optimised already: the tests
# link at -O1, the program at -O2 (CMakeLists.txt beside this file), which also makes it smallest.
add_link_options(-O1)
# A bounded memory: some tablets' browsers (iPads') refuse a module whose
# maximum is large, and the program needs a few tens of megabytes. The
# tests run within the same bound, a thousand runs among them.
add_link_options("SHELL:-sMAXIMUM_MEMORY=256MB")
# Qt's own faces (1 MB) and its styles' standard icons (0.35 MB), which
# nothing shows, stay out of the module: the program brings the faces it
# draws with (src/ui/forms/).
foreach(resources Qt6::QWasmIntegrationPlugin_resources_1 Qt6::Widgets_resources_1 Qt6::Widgets_resources_2)
  if(TARGET ${resources})
    set_property(TARGET ${resources} PROPERTY IMPORTED_OBJECTS_RELEASE "")
  endif()
endforeach()
add_library(qt_resources_left_out OBJECT platforms/web/qt/qt_resources_left_out.cpp)
target_link_libraries(Qt6::Widgets INTERFACE $<TARGET_OBJECTS:qt_resources_left_out>)
# The in-process tests run in a page of headless Chromium.
set(CMAKE_CROSSCOMPILING_EMULATOR node ${PROJECT_SOURCE_DIR}/platforms/web/run/run_in_page.mjs)
