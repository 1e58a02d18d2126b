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

# Stops with one line that says what failed.
fail() { echo "build.sh $command: $*" >&2; exit 1; }
step() {
  local what=$1
  shift
  "$@" || fail "$what failed"
}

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
# (dpkg-dev), Ninja for Qt's build, Python to write the page, and for the
# tests the three engines, Chromium, Firefox ESR and WebKitGTK (its
# WebDriver), the last two on a private X server, WebKit in a Spanish locale
# compiled for it (locales); they are driven by the npm packages of
# tests/web (Node.js and npm are added only where no node and npm are on
# PATH).
web_packages=(emscripten dpkg-dev xz-utils ninja-build python3 brotli ttf-bitstream-vera chromium firefox-esr webkit2gtk-driver xvfb xauth locales
              nginx-light libnginx-mod-http-brotli-static libnginx-mod-http-brotli-filter)

# Debian's tools for the source package, and lintian.
debian_packages=(build-essential debhelper dpkg-dev file lintian)
# The arm64 build: Debian's cross compilers, and qemu to run the arm64
# programs here; the arm64 libraries come with the build dependencies.
arm64_packages=(crossbuild-essential-arm64 qemu-user-static)

# A build folder configured against another Qt (a cache entry of other
# configure options or patches) keeps that Qt's paths in its CMake cache: it
# is started afresh.
for_qt() {
  local dir=$1 qt=$2
  if [ -d "$dir" ] && [ "$(cat "$dir/.qt-prefix" 2>/dev/null)" != "$qt" ]; then
    rm -rf "$dir"
  fi
  mkdir -p "$dir"
  echo "$qt" >"$dir/.qt-prefix"
}

windows_qt_built() { windows/build_qt.sh --check >/dev/null 2>&1; }
web_qt_built() { web/build_qt.sh --check >/dev/null 2>&1; }
# The arm64 build dependencies are installed (./build.sh package --arch arm64).
arm64_enabled() {
  dpkg --print-foreign-architectures | grep -qx arm64 &&
    dpkg-query -W -f='${Status}\n' qt6-base-dev:arm64 2>/dev/null | grep -q '^install ok installed$'
}

case "$command" in
  test)
    # Besides the desktop's: libatspi, the Orca screen reader and the
    # Spanish locale's sources (the Orca test compiles it into a folder of its
    # own), the installation checks, the package build and its check, the
    # code's formatter, the licence checker, and Google Benchmark for bench/.
    packages+=("${desktop_test_packages[@]}" libatspi2.0-dev orca locales
               desktop-file-utils appstream man-db clang-format reuse libbenchmark-dev "${debian_packages[@]}")
    if windows_qt_built; then
      packages+=("${windows_packages[@]}")
    fi
    if web_qt_built; then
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
if [ "$command" = web ] || { [ "$command" = test ] && web_qt_built; }; then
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
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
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

# The deliverables take every time stamp from the release
# (tools/release_time.sh), so that two builds of one source give the same
# bytes.
at_release() { SOURCE_DATE_EPOCH=$(tools/release_time.sh) "$@"; }

# The Windows program: Qt for Windows from the cache (built there the first
# time), the program and its in-process tests cross-built in build-windows,
# the installer and the zip, and (windows_build) the tests under Wine. The
# artwork renderer and the installer's test run on this machine, from the
# Linux build.
windows_deliverables() {
  local qt
  qt=$(windows/build_qt.sh) || exit 1
  step "configuring the Linux build" cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  step "building the artwork renderer and the installer's test" \
    cmake --build build --parallel "$(nproc)" --target render_icon tst_installed_program
  for_qt build-windows "$qt"
  step "configuring the Windows build" "$qt/bin/qt-cmake" -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZEFIRA_RENDER_ICON="$PWD/build/tools/render_icon" \
    -DZEFIRA_INSTALLED_PROGRAM_TEST="$PWD/build/tests/tst_installed_program" >/dev/null
  step "building the Windows program" at_release cmake --build build-windows --parallel "$(nproc)"
  step "writing the Windows installer and zip" at_release cmake --build build-windows --target packages >/dev/null
}
windows_build() {
  windows_deliverables
  echo "Windows tests, under Wine:"
  (cd build-windows && ctest --output-on-failure --parallel "$(nproc)") || fail "the Windows tests failed"
}

# The browser build: Qt for WebAssembly from the cache (built there the
# first time), the program, its in-process tests and the two deliverables in
# build-web, and (web_build) the tests in Chromium, Firefox and WebKit,
# driven by the npm packages that tests/web/package-lock.json pins. The
# artwork renderer runs on this machine, from the Linux build.
web_deliverables() {
  local qt emsdk
  qt=$(web/build_qt.sh) || exit 1
  emsdk=$(web/emsdk.sh) || fail "the emscripten folder for Qt could not be made"
  step "configuring the Linux build" cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  step "building the artwork renderer" cmake --build build --parallel "$(nproc)" --target render_icon
  export EMSDK=$emsdk NODE_PATH=/usr/share/nodejs
  for_qt build-web "$qt"
  step "configuring the browser build" "$qt/bin/qt-cmake" -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DZEFIRA_IN_PROCESS_TESTS_ONLY=ON -DZEFIRA_RENDER_ICON="$PWD/build/tools/render_icon" >/dev/null
  step "building the browser build" at_release cmake --build build-web --parallel "$(nproc)"
}
web_build() {
  # Installed again only when the lock file has changed since.
  if ! cmp -s tests/web/package-lock.json tests/web/node_modules/.installed-lock.json; then
    echo "Installing the browser tests' drivers from npm (tests/web/package-lock.json)"
    step "installing the browser tests' drivers from npm" npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
    cp tests/web/package-lock.json tests/web/node_modules/.installed-lock.json
  fi
  web_deliverables
  # An engine that cannot be driven here is skipped by its test: one line
  # says what is missing.
  node --input-type=module -e "
    import { engineProgram } from './tests/web/browsers.mjs';
    import { orcaMissing } from './tests/web/orca.mjs';
    for (const engine of ['chromium', 'firefox', 'webkit'])
      if (engineProgram(engine).missing) console.log(engine + ' tests skipped: ' + engineProgram(engine).missing + ' is missing');
    if (orcaMissing()) console.log('Orca test skipped: ' + orcaMissing());"
  echo "Browser tests, in Chromium, Firefox and WebKit:"
  (cd build-web && ctest --output-on-failure --parallel "$(nproc)") || fail "the browser tests failed"
}

# The arm64 program and its in-process tests, cross-built in build-arm64 and
# run here under qemu, then the arm64 Debian package and its check. The
# artwork renderer and the emulated program's test run on this machine, from
# the Linux build.
arm64_build() {
  step "building the artwork renderer and the emulated program's test" \
    cmake --build build --parallel "$(nproc)" --target render_icon tst_emulated_program
  step "configuring the arm64 build" cmake -S . -B build-arm64 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/tools/aarch64-linux-gnu.cmake" -DZEFIRA_IN_PROCESS_TESTS_ONLY=ON \
    -DZEFIRA_RENDER_ICON="$PWD/build/tools/render_icon" -DZEFIRA_EMULATED_PROGRAM_TEST="$PWD/build/tests/tst_emulated_program" \
    -DZEFIRA_DEBIAN_ARCH=arm64 >/dev/null
  step "building the arm64 program" cmake --build build-arm64 --parallel "$(nproc)"
  echo "arm64 tests, under qemu:"
  (cd build-arm64 && ctest --output-on-failure --parallel "$(nproc)") || fail "the arm64 tests failed"
}

if [ "$command" = package ]; then
  # The source package and the binary package, in build/.
  exec tools/make_debian_package.sh . build ${arch:+--arch "$arch"}
fi

version=$(sed -n 's/^project(zefira VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
if [ "$command" = verify ]; then
  exec tools/verify_release.sh
fi
if [ "$command" = release ]; then
  windows_deliverables
  web_deliverables
  echo "Release deliverables:"
  (cd build-windows && cat SHA256SUMS) && (cd build-web && cat SHA256SUMS)
  exit 0
fi
if [ "$command" = web ]; then
  web_build
  echo "Browser deliverables:"
  ls -l "build-web/zefira-$version-web.zip" "build-web/zefira-$version.html"
  exit 0
fi
if [ "$command" = windows ]; then
  windows_build
  echo "Windows deliverables:"
  ls -l "build-windows/zefira-$version-win64.msi" "build-windows/zefira-$version-win64.zip"
  exit 0
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)"
if [ "$command" = test ]; then
  # The libraries, the program and the in-process tests again, under
  # AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer.
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEFIRA_SANITIZE=ON >/dev/null
  cmake --build build-sanitize --parallel "$(nproc)"
fi

case "$command" in
  run)
    exec build/src/ui/zefira
    ;;
  test)
    status=0
    (cd build && ctest --output-on-failure --parallel "$(nproc)") || status=1
    echo "Under the sanitizers:"
    (cd build-sanitize && ctest --output-on-failure --parallel "$(nproc)") || status=1
    if windows_qt_built; then
      (windows_build) || status=1
    else
      echo "Windows tests skipped: Qt for Windows is not built yet; ./build.sh windows builds it once (about 25 minutes on 2 cores)."
    fi
    if web_qt_built; then
      (web_build) || status=1
    else
      echo "Browser tests skipped: Qt for WebAssembly is not built yet; ./build.sh web builds it once (about 7 minutes on 15 cores)."
    fi
    if arm64_enabled; then
      (arm64_build) || status=1
    else
      echo "arm64 tests skipped: the arm64 tool chain is not installed; ./build.sh package --arch arm64 installs it."
    fi
    exit $status
    ;;
esac
