#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Qt Core, Gui, Widgets and Test for WebAssembly from Debian's own
# qt6-base source, of the same version as the installed Qt (whose moc, rcc
# and uic serve as the host tools), with Debian's emscripten, once per user,
# into a cache outside the clone. Prints the Qt prefix on standard output.
#
# The cache entry is keyed by the Qt version, the configure options and the
# tool chain (tools/qt/qt_from_debian.sh).
#
# Usage: platforms/web/qt/build_qt.sh [--check]
#   --check  print the prefix if that Qt is in the cache, fail otherwise.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "build.sh web: $*" >&2; exit 1; }
# shellcheck source=../../../tools/qt/qt_from_debian.sh
. "$here/../../../tools/qt/qt_from_debian.sh"
qt_version

emscripten_toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
options=(
  "${qt_shared_options[@]}" -platform wasm-emscripten -static -optimize-size
  # Qt 6.4 draws widgets in the browser only through WebGL: OpenGL stays on.
  # What the program does not use, a quarter of the module. Qt 6.4 needs some
  # features that the program does not use: the tool bar, main window and
  # menu bar, dialogs, message box, check box, group box, file-system model,
  # item views, scroll area, animation, drag and drop, XPM and MIME types.
  -no-feature-treewidget -no-feature-listwidget -no-feature-tablewidget -no-feature-listview -no-feature-tableview
  -no-feature-treeview -no-feature-columnview -no-feature-datawidgetmapper -no-feature-completer
  -no-feature-fscompleter -no-feature-undoview -no-feature-commandlinkbutton -no-feature-datetimeedit
  -no-feature-calendarwidget -no-feature-stackedwidget -no-feature-textbrowser -no-feature-textedit
  -no-feature-syntaxhighlighter -no-feature-splashscreen -no-feature-splitter -no-feature-lcdnumber
  -no-feature-radiobutton -no-feature-spinbox -no-feature-tabbar -no-feature-tabwidget -no-feature-combobox
  -no-feature-fontcombobox -no-feature-toolbox -no-feature-dockwidget -no-feature-mdiarea -no-feature-statusbar
  -no-feature-statustip -no-feature-progressbar -no-feature-dial -no-feature-scroller -no-feature-graphicsview
  -no-feature-graphicseffect -no-feature-rubberband -no-feature-tooltip -no-feature-sizegrip
  -no-feature-keysequenceedit -no-feature-colordialog -no-feature-filedialog -no-feature-fontdialog
  -no-feature-progressdialog -no-feature-inputdialog -no-feature-errormessage -no-feature-wizard
  -no-feature-whatsthis -no-feature-undocommand -no-feature-undostack -no-feature-undogroup
  -no-feature-imageformat_bmp -no-feature-imageformat_ppm -no-feature-imageformat_xbm -no-feature-imageformat_jpeg
  -no-feature-movie -no-feature-pdf -no-feature-picture -no-feature-textodfwriter -no-feature-textmarkdownreader
  -no-feature-textmarkdownwriter -no-feature-texthtmlparser -no-feature-standarditemmodel -no-feature-tabletevent
  -no-feature-sessionmanager -no-feature-systemtrayicon -no-feature-raster-64bit -no-feature-raster-fp
  -no-feature-filesystemwatcher -no-feature-proxymodel -no-feature-sortfilterproxymodel
  -no-feature-identityproxymodel -no-feature-transposeproxymodel -no-feature-concatenatetablesproxymodel
  -no-feature-stringlistmodel -no-feature-jalalicalendar -no-feature-islamiccivilcalendar -no-feature-hijricalendar
  -no-feature-commandlineparser -no-feature-sha3-fast
  # Nor these, which the program does not use either: MIME types' database
  # (a compressed blob the server cannot compress again), style sheets and
  # their parser, XML writing, settings files and PNG (its pictures are
  # compiled in as bare pixels). Qt 6.4 does not build without regular
  # expressions.
  -no-feature-mimetype-database -no-feature-style-stylesheet -no-feature-cssparser -no-feature-xmlstreamwriter
  -no-feature-settings -no-feature-png
)
# Qt's source as the page needs it: the patches in patches/, in the order
# of their numbers, each saying why in its header and what the licence
# notice says of it in the .notice beside it.
qt_patches=("$here"/patches/*.patch)
compiler=$(emcc --version 2>/dev/null | head -n 1) || fail "emscripten's emcc is missing"
qt_entry wasm "${1:-}" < <(echo "$compiler"; cat "$emscripten_toolchain" "${qt_patches[@]}")

# shellcheck source=emscripten_env.sh
. "$here/emscripten_env.sh"
qt_build "$prefix" "$key" WebAssembly lib/libQt6Widgets.a "${options[@]}" -- \
  -DCMAKE_TOOLCHAIN_FILE="$emscripten_toolchain" -DQT_HOST_PATH_CMAKE_DIR="$(qt_host_cmake_dir)"
echo "$prefix"
