#!/usr/bin/env bash
# Installs what Zefira needs from Debian's packages, builds it, then starts
# the program (run) or runs the whole test suite (test).
set -euo pipefail
cd "$(dirname "$0")"

usage() { echo "usage: $0 run|test|package" >&2; exit 2; }
[ $# -eq 1 ] || usage
case "$1" in run|test|package) ;; *) usage ;; esac

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins
  fonts-liberation
)
if [ "$1" != run ]; then
  # The real-window tests (an X server, a window manager, the session and
  # accessibility buses, libatspi and the Orca screen reader), the
  # installation checks, the package build and its check, the code's
  # formatter, and Google Benchmark for bench/.
  packages+=(xvfb xauth openbox xdotool wmctrl x11-utils dbus at-spi2-core libatspi2.0-dev orca
             desktop-file-utils appstream dpkg-dev file lintian man-db clang-format libbenchmark-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing from Debian: ${missing[*]}"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)"
if [ "$1" = test ]; then
  # The libraries, the program and the in-process tests again, under
  # AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer.
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEFIRA_SANITIZE=ON >/dev/null
  cmake --build build-sanitize --parallel "$(nproc)"
fi

case "$1" in
  run)
    exec build/src/ui/zefira
    ;;
  test)
    status=0
    (cd build && ctest --output-on-failure --parallel "$(nproc)") || status=1
    echo "Under the sanitizers:"
    (cd build-sanitize && ctest --output-on-failure --parallel "$(nproc)") || status=1
    exit $status
    ;;
  package)
    cd build
    exec cpack -G DEB
    ;;
esac
