#!/usr/bin/env bash
# Installs what Zefira needs from Debian's packages, builds it, then starts
# the program (run), runs the whole test suite (test), makes the Debian
# package (package) or builds and tests the Windows program and writes its
# installer and zip (windows).
set -euo pipefail
cd "$(dirname "$0")"

usage() { echo "usage: $0 run|test|package|windows" >&2; exit 2; }
[ $# -eq 1 ] || usage
command=$1
case "$command" in run|test|package|windows) ;; *) usage ;; esac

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
# installer, and wixl to write the installer.
windows_packages=(g++-mingw-w64-x86-64-posix dpkg-dev xz-utils ninja-build wine wine64 wixl "${desktop_test_packages[@]}")

windows_qt_built() { windows/build_qt.sh --check >/dev/null 2>&1; }

case "$command" in
  test)
    # Besides the desktop's: libatspi, the Orca screen reader and the
    # Spanish locale's sources (the Orca test compiles it into a folder of its
    # own), the installation checks, the package build and its check, the
    # code's formatter, and Google Benchmark for bench/.
    packages+=("${desktop_test_packages[@]}" libatspi2.0-dev orca locales
               desktop-file-utils appstream dpkg-dev file lintian man-db clang-format libbenchmark-dev)
    if windows_qt_built; then
      packages+=("${windows_packages[@]}")
    fi
    ;;
  package)
    packages+=(dpkg-dev file lintian)
    ;;
  windows)
    packages+=("${windows_packages[@]}")
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing from Debian: ${missing[*]}"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -q || fail "apt-get update failed: Debian's package archive is not reachable"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" ||
    fail "installing ${missing[*]} from Debian failed"
fi

# The Windows program: Qt for Windows from the cache (built there the first
# time), the program and its in-process tests cross-built in build-windows,
# the installer and the zip, and the tests under Wine. The artwork renderer
# and the installer's test run on this machine, from the Linux build.
windows_build() {
  local qt
  qt=$(windows/build_qt.sh) || exit 1
  step "configuring the Linux build" cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  step "building the artwork renderer and the installer's test" \
    cmake --build build --parallel "$(nproc)" --target render_icon tst_installed_program
  step "configuring the Windows build" "$qt/bin/qt-cmake" -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZEFIRA_RENDER_ICON="$PWD/build/render_icon" \
    -DZEFIRA_INSTALLED_PROGRAM_TEST="$PWD/build/tests/tst_installed_program" >/dev/null
  step "building the Windows program" cmake --build build-windows --parallel "$(nproc)"
  step "writing the Windows installer and zip" cmake --build build-windows --target packages >/dev/null
  echo "Windows tests, under Wine:"
  (cd build-windows && ctest --output-on-failure --parallel "$(nproc)") || fail "the Windows tests failed"
}

if [ "$command" = windows ]; then
  windows_build
  version=$(sed -n 's/^project(zefira VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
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
    exit $status
    ;;
  package)
    cd build
    exec cpack -G DEB
    ;;
esac
