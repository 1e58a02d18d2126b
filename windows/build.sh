#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program, run by build.sh once its packages are installed: Qt
# for Windows from the cache (built there the first time), the program and
# its in-process tests cross-built in build-windows, the installer and the
# zip, and then, unless --deliverables, the tests under Wine. The artwork
# renderer and the installer's test run on this machine, from the Linux
# build. --tests runs only the tests, of a build already made.
#   windows/build.sh [--deliverables|--tests]
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=../tools/build_steps.sh
. tools/build_steps.sh windows

if [ "${1:-}" != --tests ]; then
  ZEFIRA_QT=$(windows/build_qt.sh) || exit 1
  export ZEFIRA_QT
  host_tools "the artwork renderer, the installer's test and the runs' comparison" render_icon tst_installed_program compare_runs
  for_qt build-windows "$ZEFIRA_QT"
  step "configuring the Windows build" cmake --preset windows >/dev/null
  step "building the Windows program" at_release cmake --build build-windows --parallel "$(nproc)"
  step "writing the Windows installer and zip" at_release cmake --build build-windows --target packages >/dev/null
  [ "${1:-}" != --deliverables ] || exit 0
fi
run_tests build-windows "Windows tests, under Wine:" || fail "the Windows tests failed"
