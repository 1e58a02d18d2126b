#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build, run by build.sh once its packages are installed:
# configured with Qt for WebAssembly from the cache (built there the first
# time), the program, its in-process tests and the two deliverables built in
# build-web, then the tests in Chromium, Firefox and WebKit, driven by the
# npm packages that tests/web/package-lock.json pins. The artwork renderer
# runs on this machine, from the Linux build. Stages named run alone (tools/build_steps.sh).
#   web/build.sh [--configure] [--build] [--tests]
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=../tools/build_steps.sh
. tools/build_steps.sh web "$@"

# shellcheck source=emscripten_env.sh
. web/emscripten_env.sh
if stage configure; then
  ZEFIRA_QT=$(web/build_qt.sh) || exit 1
  export ZEFIRA_QT
  host_tools "the artwork renderer and the runs' comparison" render_icon compare_runs
  for_qt build-web "$ZEFIRA_QT"
  step "configuring the browser build" cmake --preset web >/dev/null
fi
if stage build; then
  step "building the browser build" at_release cmake --build build-web --parallel "$jobs"
fi
if stage tests; then
  browser_test_drivers
  run_tests build-web "Browser tests, in Chromium, Firefox and WebKit:" || fail "the browser tests failed"
fi
