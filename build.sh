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

usage() { echo "usage: $0 run|test|package [--arch arm64]|windows [STAGE...]|web|release|verify" >&2; exit 2; }
[ $# -ge 1 ] || usage
command=$1
arch=
# The stages of the Windows build to run, all by default
# (platforms/windows/build.sh).
windows_stages=()
case "$command" in
  run|test|web|release|verify) [ $# -eq 1 ] || usage ;;
  windows) windows_stages=("${@:2}") ;;
  package)
    if [ $# -eq 3 ] && [ "$2" = --arch ]; then arch=$3; elif [ $# -ne 1 ]; then usage; fi
    ;;
  *) usage ;;
esac

# shellcheck source=tools/build/build_steps.sh
. tools/build/build_steps.sh "$command"

# packages_of FILE COMMAND: the packages FILE names for every command and
# for COMMAND.
packages_of() {
  sed -n -e 's/#.*//' -e "s/^\(all\|$2\)://p" "$1"
}
# What debian/control names: the build's and the program's own packages.
control_packages() {
  awk '/^[A-Za-z-]+:/ { field = $1 } field == "Build-Depends:" || field == "Depends:"' debian/control |
    sed -e 's/^[A-Za-z-]*://' -e 's/[(<][^)>]*[)>]//g' | tr ',' '\n' |
    sed -e 's/:native//' -e 's/[[:space:]]//g' | grep -v -e '^$' -e '^debhelper-compat$' -e '^\${' | awk '!seen[$0]++'
}
# The platforms of platforms/list.txt, by name.
listed_platforms() { sed -n 's/^\([a-z0-9]*\) |.*/\1/p' platforms/list.txt; }
# This machine can build and test PLATFORM (its build.sh --check).
can_build() { platforms/"$1"/build.sh --check >/dev/null 2>&1; }

mapfile -t packages < <(control_packages)
packages+=($(packages_of platforms/linux/packages "$command"))
# The platforms a command builds, whose packages it installs.
builds=()
case "$command" in
  test)
    packages+=($(packages_of tests/real_window/packages test))
    # Every platform with packages of its own that this machine can build.
    while read -r platform; do
      [ ! -f platforms/"$platform"/packages ] || [ "$platform" = linux ] || ! can_build "$platform" || builds+=("$platform")
    done < <(listed_platforms)
    ;;
  package) [ "$arch" != arm64 ] || builds=(arm64) ;;
  windows | web) builds=("$command") ;;
  release | verify) builds=(windows web) ;;
esac
for platform in "${builds[@]}"; do
  packages+=($(packages_of platforms/"$platform"/packages "$command") $(packages_of tests/real_window/packages "$command"))
done
[ "$command" != package ] || [ -z "$arch" ] || [ "$arch" = arm64 ] || fail "the arm64 build is the only cross build: --arch arm64"
if [[ " ${builds[*]} " == *" web "* ]]; then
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
  # turns at apt, which installs for one at a time; the lock is held for the
  # install alone, and the next finds what is still missing.
  (
    flock 8
    find_missing
    if [ ${#missing[@]} -gt 0 ]; then
      echo "Installing from Debian: ${missing[*]}"
      apt_update
      "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" ||
        fail "installing ${missing[*]} from Debian failed"
    fi
  ) 8>"${TMPDIR:-/tmp}/zefira-install-$(id -u).lock" || exit 1
fi

# The arm64 build dependencies: the one change to the system beyond packages
# is the foreign architecture, said before it is made.
if [ "$arch" = arm64 ] && ! can_build arm64; then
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
  exec platforms/linux/package/make_debian_package.sh . build ${arch:+--arch "$arch"}
fi

version=$(sed -n '1s/^zefira (\([0-9.]*\)).*/\1/p' debian/changelog)
if [ "$command" = verify ]; then
  exec tools/release/verify_release.sh
fi
if [ "$command" = release ]; then
  platforms/windows/build.sh --configure --build
  platforms/web/build.sh --configure --build
  echo "Release deliverables:"
  (cd build-windows && cat SHA256SUMS) && (cd build-web && cat SHA256SUMS)
  exit 0
fi
if [ "$command" = web ]; then
  platforms/web/build.sh
  echo "Browser deliverables:"
  ls -l "build-web/zefira-$version-web.zip" "build-web/zefira-$version.html"
  exit 0
fi
if [ "$command" = windows ]; then
  platforms/windows/build.sh "${windows_stages[@]}"
  if [ ${#windows_stages[@]} -eq 0 ]; then
    echo "Windows deliverables:"
    ls -l "build-windows/zefira-$version-win64.msi" "build-windows/zefira-$version-win64.zip"
  fi
  exit 0
fi

configure=(cmake --preset linux)
if [ "$command" = test ]; then
  # The builds of the test command's one run (tests/suite): every platform of
  # platforms/list.txt that this machine can build.
  suite=()
  while read -r platform; do
    [ "$platform" = linux ] || ! can_build "$platform" || suite+=("$platform")
  done < <(listed_platforms)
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
      [ "$platform" != web ] || browser_test_drivers
      platforms/"$platform"/build.sh --configure
    done
    run_tests build "Every test of every platform this machine builds:"
    ;;
esac
