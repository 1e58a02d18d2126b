# SPDX-License-Identifier: GPL-3.0-or-later
# Included by the windows' library (src/ui/forms) in the browser build.
# The browser has no system fonts, no Qt folder and no screen reader that
# reads Qt's accessibility tree: the build for it brings the faces the windows
# and the drawing surface use (Bitstream Vera Sans, Qt's own default face
# there) and Qt's Spanish translation, and speaks through the page (src/ui/page/).
# Each page load downloads them, so they are cut to what can be shown: the
# faces to the characters of Spanish and Western European text (the
# program's, Qt's menus, and whatever a student types into an echo box), with
# their kerning but without their hinting programs, which Qt runs on Windows
# only, and the translation to the contexts of the texts Qt shows in these
# windows (the echo boxes' and scroll bars' menus, key names, the roles and
# actions a screen reader is told, the layout direction).
find_program(ZEFIRA_PYFTSUBSET pyftsubset NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_program(ZEFIRA_LCONVERT lconvert HINTS /usr/lib/qt6/bin NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(characters U+0020-007E,U+00A0-00FF,U+0152-0153,U+2010-2015,U+2018-201E,U+2022,U+2026,U+2030,U+2039-203A,U+20AC,U+2212,U+FFFD)
set(brought_dir ${CMAKE_CURRENT_BINARY_DIR}/brought)
set(brought)
foreach(face liberation/LiberationSans-Bold liberation/LiberationSans-BoldItalic ttf-bitstream-vera/Vera)
  set(cut ${brought_dir}/fonts/${face}.ttf)
  get_filename_component(folder ${cut} DIRECTORY)
  add_custom_command(OUTPUT ${cut}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${ZEFIRA_PYFTSUBSET} /usr/share/fonts/truetype/${face}.ttf --unicodes=${characters}
            --layout-features=* --name-IDs=* --name-languages=* --notdef-outline --no-hinting --output-file=${cut}
    DEPENDS /usr/share/fonts/truetype/${face}.ttf
    COMMENT "Cutting ${face}.ttf to the characters it can show"
    VERBATIM)
  list(APPEND brought ${cut})
endforeach()
set(translation ${brought_dir}/translations/qtbase_es.qm)
add_custom_command(OUTPUT ${translation}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${brought_dir}/translations
  COMMAND ${ZEFIRA_LCONVERT} -i /usr/share/qt6/translations/qtbase_es.qm -o ${brought_dir}/qtbase_es.ts
  COMMAND python3 ${PROJECT_SOURCE_DIR}/platforms/web/package/keep_contexts.py ${brought_dir}/qtbase_es.ts ${brought_dir}/kept.ts
          QLineEdit QScrollBar QWidgetTextControl QUnicodeControlCharacterMenu QShortcut QAccessibleActionInterface
          QSpiAccessibleBridge QGuiApplication QApplication
  COMMAND ${ZEFIRA_LCONVERT} -i ${brought_dir}/kept.ts -o ${translation}
  DEPENDS /usr/share/qt6/translations/qtbase_es.qm ${PROJECT_SOURCE_DIR}/platforms/web/package/keep_contexts.py
  COMMENT "Keeping the texts of Qt's Spanish translation that these windows can show"
  VERBATIM)
list(APPEND brought ${translation})
qt_add_resources(ui_forms brought PREFIX / BASE ${brought_dir} FILES ${brought} OPTIONS --no-compress)
