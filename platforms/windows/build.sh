#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program, run by build.sh once its packages are installed:
# configured with Qt for Windows from the cache (built there the first time),
# the program, its in-process tests, the installer and the zip built in
# build-windows, then the tests under Wine. The artwork renderer and the
# installer's test run on this machine, from the Linux build. Stages named run
# alone (tools/build/build_steps.sh).
#   platforms/windows/build.sh [--tools-built] [--check] [--configure] [--build] [--tests]
set -euo pipefail
cd "$(dirname "$0")/../.."
# Given first when the machine that hands the build to the Debian 13 root
# has built the Linux build's tools itself.
tools_built=
if [ "${1:-}" = --tools-built ]; then
  tools_built=yes
  shift
fi
# shellcheck source=../../tools/build/build_steps.sh
. tools/build/build_steps.sh windows "$@"

# Qt for Windows is Debian 13's Qt 6.8, built with its MinGW-w64. A machine
# whose own Qt is older (Debian 12) configures and builds in the Debian 13
# root, on this clone itself (platforms/debian13/root.sh here), with the
# Linux build's tools built here; the tests run here, under this machine's
# Wine, from the same folders.
in_root=
dpkg --compare-versions "$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null)" ge 6.8 || in_root=yes
debian13() { platforms/debian13/root.sh here "$@"; }

if stage check; then
  if [ -n "$in_root" ]; then
    platforms/debian13/root.sh >/dev/null 2>&1 ||
      { echo "the Windows program is built from Debian 13's Qt, in a Debian 13 root here: platforms/debian13/root.sh make makes it once (about a minute, 400 MB)"; exit 1; }
    debian13 platforms/windows/qt/build_qt.sh --check >/dev/null 2>&1 ||
      { echo "Qt for Windows is not built yet; ./build.sh windows builds it once (about 4 minutes on 15 cores, in the Debian 13 root)"; exit 1; }
    exit 0
  fi
  platforms/windows/qt/build_qt.sh --check >/dev/null 2>&1 ||
    { echo "Qt for Windows is not built yet; ./build.sh windows builds it once (about 4 minutes on 15 cores)"; exit 1; }
  exit 0
fi
if stage configure; then
  if [ -z "$tools_built" ]; then
    host_tools "the artwork renderer, the installer's test and the runs' comparison" render_icon tst_installed_program compare_runs
  fi
  if [ -n "$in_root" ]; then
    step "configuring the Windows build in the Debian 13 root" debian13 ./build.sh windows --tools-built --configure
  else
    qt=$(platforms/windows/qt/build_qt.sh) || exit 1
    for_qt build-windows "$qt"
    step "configuring the Windows build" cmake --preset windows -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" >/dev/null
  fi
fi
if stage build; then
  if [ -n "$in_root" ]; then
    step "building the Windows program in the Debian 13 root" debian13 ./build.sh windows --build
  else
    step "building the Windows program" at_release cmake --build build-windows --parallel "$jobs"
    step "writing the Windows installer and zip" at_release cmake --build build-windows --target packages >/dev/null
  fi
fi
if stage tests; then
  run_tests build-windows "Windows tests, under Wine:" || fail "the Windows tests failed"
fi
