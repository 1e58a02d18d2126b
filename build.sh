#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what Zefira needs from Debian's packages, builds it, then starts
# the program (run), runs the whole test suite (test), makes the Debian
# source and binary packages (package, or package --arch arm64 for Raspberry
# Pi machines), builds and tests the Windows program and writes its
# installer and zip (windows), builds and tests the browser build and
# writes its served folder and its single file (web), writes the Windows and
# browser deliverables and their sums without testing them (release), or
# writes them again elsewhere with a fresh Qt and compares (verify).
set -euo pipefail
cd "$(dirname "$0")"

usage() { echo "usage: $0 run|test|package [--arch arm64]|windows|web|release|verify" >&2; exit 2; }
[ $# -ge 1 ] || usage
command=$1
arch=
case "$command" in
  run|test|windows|web|release|verify) [ $# -eq 1 ] || usage ;;
  package)
    if [ $# -eq 3 ] && [ "$2" = --arch ]; then arch=$3; elif [ $# -ne 1 ]; then usage; fi
    ;;
  *) usage ;;
esac

# shellcheck source=tools/build_steps.sh
. tools/build_steps.sh "$command"

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins qt6-translations-l10n
  fonts-liberation
)
# The real-window tests: an X server, a window manager, the session and
# accessibility buses.
desktop_test_packages=(xvfb xauth openbox xdotool wmctrl x11-utils dbus at-spi2-core)
# The Windows build: the MinGW-w64 compilers, Qt's source through apt-get
# source (dpkg-dev), Ninja for Qt's build, Wine to run the tests and the
# installer, wixl to write the installer, Python to write the licences and
# the zip and to give the installer its release's summary (olefile), and
# diffoscope to tell where two builds differ, if they do.
windows_packages=(g++-mingw-w64-x86-64-posix dpkg-dev xz-utils ninja-build wine wine64 wixl python3 python3-olefile diffoscope-minimal "${desktop_test_packages[@]}")

# The browser build: Debian's emscripten, Qt's source through apt-get source
# (dpkg-dev), Ninja for Qt's build, Python to write the page, zopfli, brotli
# and terser to make its files small, fonttools and Qt's lconvert to cut the
# faces and the translation it brings to what it shows, and for the
# tests the three engines, Chromium, Firefox ESR and WebKitGTK (its
# WebDriver), the last two on a private X server, WebKit in a Spanish locale
# compiled for it (locales); they are driven by the npm packages of
# tests/web (Node.js and npm are added only where no node and npm are on
# PATH).
web_packages=(emscripten dpkg-dev xz-utils ninja-build python3 brotli zopfli terser ttf-bitstream-vera fonttools qt6-l10n-tools
              chromium firefox-esr webkit2gtk-driver xvfb xauth locales
              nginx-light libnginx-mod-http-brotli-static libnginx-mod-http-brotli-filter)

# Debian's tools for the source package, and lintian.
debian_packages=(build-essential debhelper dpkg-dev file lintian)
# The arm64 build: Debian's cross compilers, and qemu to run the arm64
# programs here; the arm64 libraries come with the build dependencies.
arm64_packages=(crossbuild-essential-arm64 qemu-user-static)

# Each asked once, and the answer kept: the test command's stages all follow
# it, so that the tests of a build made beside them always run (a second
# look at the cache once said "not built" of a Qt just used).
declare -A qt_in_cache=()
# qt_built windows|web: that build's Qt is in the cache.
qt_built() {
  [ -n "${qt_in_cache[$1]:-}" ] || { "$1"/build_qt.sh --check >/dev/null 2>&1 && qt_in_cache[$1]=yes || qt_in_cache[$1]=no; }
  [ "${qt_in_cache[$1]}" = yes ]
}

# The arm64 build dependencies are installed (./build.sh package --arch arm64).
arm64_enabled() {
  dpkg --print-foreign-architectures | grep -qx arm64 &&
    dpkg-query -W -f='${Status}\n' qt6-base-dev:arm64 2>/dev/null | grep -q '^install ok installed$'
}

case "$command" in
  test)
    # Besides the desktop's: libatspi, the Orca screen reader and the
    # Spanish locale's sources (the Orca test compiles it into a folder of its
    # own), Qt's GTK theme (a dark desktop for the test of the texts'
    # contrast), the installation checks, the package build and its check,
    # the code's formatter, the licence checker, Google Benchmark for bench/,
    # and the compiler cache of the builds that ship nothing (CMakeLists.txt).
    packages+=("${desktop_test_packages[@]}" libatspi2.0-dev orca locales qt6-gtk-platformtheme
               desktop-file-utils appstream man-db clang-format reuse libbenchmark-dev ccache "${debian_packages[@]}")
    if qt_built windows; then
      packages+=("${windows_packages[@]}")
    fi
    if qt_built web; then
      packages+=("${web_packages[@]}")
    fi
    if arm64_enabled; then
      packages+=("${arm64_packages[@]}" "${desktop_test_packages[@]}")
    fi
    ;;
  package)
    packages+=("${debian_packages[@]}")
    [ "$arch" != arm64 ] || packages+=("${arm64_packages[@]}")
    [ -z "$arch" ] || [ "$arch" = arm64 ] || fail "the arm64 build is the only cross build: --arch arm64"
    ;;
  windows)
    packages+=("${windows_packages[@]}")
    ;;
  web)
    packages+=("${web_packages[@]}")
    ;;
  release|verify)
    packages+=("${windows_packages[@]}" "${web_packages[@]}")
    ;;
esac
if [ "$command" = web ] || { [ "$command" = test ] && qt_built web; }; then
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
updated=
apt_update() {
  [ -n "$updated" ] && return
  "${as_root[@]}" apt-get update -q || fail "apt-get update failed: Debian's package archive is not reachable"
  updated=1
}
find_missing() {
  missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
  done
}
find_missing
if [ ${#missing[@]} -gt 0 ]; then
  # Commands side by side (two clones, or the Debian 13 root's copies) take
  # turns, as apt takes one at a time: the next finds what is still missing.
  exec 8>"${TMPDIR:-/tmp}/zefira-install-$(id -u).lock"
  flock 8
  find_missing
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing from Debian: ${missing[*]}"
  apt_update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" ||
    fail "installing ${missing[*]} from Debian failed"
fi

# The arm64 build dependencies: the one change to the system beyond packages
# is the foreign architecture, said before it is made.
if [ "$arch" = arm64 ] && ! arm64_enabled; then
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "This adds arm64 as a foreign architecture to dpkg (dpkg --add-architecture arm64), so that apt installs"
    echo "Debian's arm64 libraries beside this machine's; dpkg --remove-architecture arm64 undoes it once they are removed."
    "${as_root[@]}" dpkg --add-architecture arm64 || fail "dpkg --add-architecture arm64 failed"
    updated=
  fi
  echo "Installing the arm64 build dependencies from Debian (apt-get build-dep -a arm64)"
  apt_update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q --no-install-recommends \
    -a arm64 -P cross,nocheck ./ || fail "installing the arm64 build dependencies failed"
fi

if [ "$command" = package ]; then
  # The source package and the binary package, in build/.
  exec tools/make_debian_package.sh . build ${arch:+--arch "$arch"}
fi

version=$(sed -n 's/^project(zefira VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
if [ "$command" = verify ]; then
  exec tools/verify_release.sh
fi
if [ "$command" = release ]; then
  windows/build.sh --configure --build
  web/build.sh --configure --build
  echo "Release deliverables:"
  (cd build-windows && cat SHA256SUMS) && (cd build-web && cat SHA256SUMS)
  exit 0
fi
if [ "$command" = web ]; then
  web/build.sh
  echo "Browser deliverables:"
  ls -l "build-web/zefira-$version-web.zip" "build-web/zefira-$version.html"
  exit 0
fi
if [ "$command" = windows ]; then
  windows/build.sh
  echo "Windows deliverables:"
  ls -l "build-windows/zefira-$version-win64.msi" "build-windows/zefira-$version-win64.zip"
  exit 0
fi

configure=(cmake --preset desktop)
if [ "$command" = test ]; then
  # The builds of the test command's one run (tests/suite): the sanitizers'
  # and each cross build this machine can make, and Debian 13's in its root.
  suite=(sanitizers)
  qt_built windows && suite+=(windows)
  qt_built web && suite+=(browser)
  arm64_enabled && suite+=(arm64)
  tools/debian13_root.sh >/dev/null 2>&1 && suite+=(debian13)
  configure+=(-DZEFIRA_SUITE="$(IFS=';' && echo "${suite[*]}")")
fi
"${configure[@]}" >/dev/null
cmake --build build --parallel "$processors"

case "$command" in
  run)
    exec build/src/ui/zefira
    ;;
  test)
    # Each build is configured here, and built by its fixture within the run,
    # beside the tests that do not need it.
    for platform in "${suite[@]}"; do
      case "$platform" in
        sanitizers) cmake --preset sanitizers >/dev/null ;;
        windows) windows/build.sh --configure ;;
        browser) browser_test_drivers && web/build.sh --configure ;;
        arm64) arm64/build.sh --configure ;;
      esac
    done
    run_tests build "Every test of every platform this machine builds:"
    ;;
esac
