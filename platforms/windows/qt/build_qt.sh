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
