#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program, run by build.sh once its packages are installed:
# configured with Qt for Windows from the cache (built there the first time),
# the program, its in-process tests, the installer and the zip built in
# build-windows, then the tests under Wine. The artwork renderer and the
# installer's test run on this machine, from the Linux build. Stages named run
# alone (tools/build_steps.sh).
#   windows/build.sh [--configure] [--build] [--tests]
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=../tools/build_steps.sh
. tools/build_steps.sh windows "$@"

if stage configure; then
  ZEFIRA_QT=$(windows/build_qt.sh) || exit 1
  export ZEFIRA_QT
  host_tools "the artwork renderer, the installer's test and the runs' comparison" render_icon tst_installed_program compare_runs
  for_qt build-windows "$ZEFIRA_QT"
  step "configuring the Windows build" cmake --preset windows >/dev/null
fi
if stage build; then
  step "building the Windows program" at_release cmake --build build-windows --parallel "$jobs"
  step "writing the Windows installer and zip" at_release cmake --build build-windows --target packages >/dev/null
fi
if stage tests; then
  run_tests build-windows "Windows tests, under Wine:" || fail "the Windows tests failed"
fi
