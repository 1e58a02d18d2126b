#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program, run by build.sh once its packages are installed:
# configured with Qt for Windows from the cache (built there the first time),
# the program, its in-process tests, the installer and the zip built in
# build-windows, then the tests under Wine. The artwork renderer and the
# installer's test run on this machine, from the Linux build. Stages named run
# alone (tools/build/build_steps.sh).
#   platforms/windows/build.sh [--check] [--configure] [--build] [--tests]
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=../../tools/build/build_steps.sh
. tools/build/build_steps.sh windows "$@"

if stage check; then
  platforms/windows/qt/build_qt.sh --check >/dev/null 2>&1 ||
    { echo "Qt for Windows is not built yet; ./build.sh windows builds it once (about 25 minutes on 2 cores)"; exit 1; }
  exit 0
fi
if stage configure; then
  qt=$(platforms/windows/qt/build_qt.sh) || exit 1
  host_tools "the artwork renderer, the installer's test and the runs' comparison" render_icon tst_installed_program compare_runs
  for_qt build-windows "$qt"
  step "configuring the Windows build" cmake --preset windows -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" >/dev/null
fi
if stage build; then
  step "building the Windows program" at_release cmake --build build-windows --parallel "$jobs"
  step "writing the Windows installer and zip" at_release cmake --build build-windows --target packages >/dev/null
fi
if stage tests; then
  run_tests build-windows "Windows tests, under Wine:" || fail "the Windows tests failed"
fi
