#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Qt Core, Gui, Widgets and Test for Windows x64 from Debian's own
# qt6-base source, of the same version as the installed Qt (whose moc, rcc
# and uic serve as the host tools), once per user, into a cache outside the
# clone. Prints the Qt prefix on standard output.
#
# The cache entry is keyed by the Qt version, the configure options and the
# tool chain (tools/qt/qt_from_debian.sh).
#
# Usage: platforms/windows/qt/build_qt.sh [--check]
#   --check  print the prefix if that Qt is in the cache, fail otherwise.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "build.sh windows: $*" >&2; exit 1; }
# shellcheck source=../../../tools/qt/qt_from_debian.sh
. "$here/../../../tools/qt/qt_from_debian.sh"
qt_version

options=(
  "${qt_shared_options[@]}" -shared -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32-
  -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre -no-libjpeg
  -no-opengl -no-feature-vulkan
  # Debian's source leaves out the tablet header (wintab.h).
  -no-feature-tabletevent
  # What the program does not use, as in the page's Qt: widgets, dialogs and
  # models it never shows, the MIME types' database, style sheets, the
  # Windows styles' plugin (it draws with Fusion and the classic scroll bars).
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
  -no-feature-textmarkdownwriter -no-feature-texthtmlparser -no-feature-standarditemmodel
  -no-feature-sessionmanager -no-feature-systemtrayicon -no-feature-raster-64bit -no-feature-raster-fp
  -no-feature-proxymodel -no-feature-sortfilterproxymodel -no-feature-identityproxymodel
  -no-feature-transposeproxymodel -no-feature-concatenatetablesproxymodel -no-feature-stringlistmodel
  -no-feature-jalalicalendar -no-feature-islamiccivilcalendar -no-feature-hijricalendar -no-feature-sha3-fast
  -no-feature-mimetype-database -no-feature-style-stylesheet -no-feature-cssparser
  -no-feature-style-windowsvista -no-feature-style-windows11
)
compiler=$(x86_64-w64-mingw32-g++-posix --version 2>/dev/null | head -n 1) ||
  fail "the MinGW-w64 compiler x86_64-w64-mingw32-g++-posix is missing"
qt_entry win64 "${1:-}" < <(echo "$compiler"; cat "$here/mingw-w64-x86_64.cmake")

mkdir -p "$qt_cache_root"
# Qt records the tool chain's path, so it lives beside the cache entry, not in
# a clone that may go away.
toolchain=$qt_cache_root/toolchain-$key.cmake
cp "$here/mingw-w64-x86_64.cmake" "$toolchain.tmp" && mv "$toolchain.tmp" "$toolchain"

qt_build "$prefix" "$key" Windows bin/Qt6Widgets.dll "${options[@]}" -- \
  -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR="$(qt_host_cmake_dir)"
echo "$prefix"
