#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build, run by build.sh once its packages are installed:
# configured with Qt for WebAssembly from the cache (built there the first
# time), the program, its in-process tests and the two deliverables built in
# build-web, then the tests in Chromium, Firefox and WebKit, driven by the
# npm packages that platforms/web/package-lock.json pins. The artwork renderer
# runs on this machine, from the Linux build. Stages named run alone (tools/build/build_steps.sh).
#   platforms/web/build.sh [--check] [--configure] [--build] [--tests]
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=../../tools/build/build_steps.sh
. tools/build/build_steps.sh web "$@"

# shellcheck source=qt/emscripten_env.sh
. platforms/web/qt/emscripten_env.sh
if stage check; then
  platforms/web/qt/build_qt.sh --check >/dev/null 2>&1 ||
    { echo "Qt for WebAssembly is not built yet; ./build.sh web builds it once (about 7 minutes on 15 cores)"; exit 1; }
  exit 0
fi
if stage configure; then
  qt=$(platforms/web/qt/build_qt.sh) || exit 1
  host_tools "the artwork renderer and the runs' comparison" render_icon compare_runs
  for_qt build-web "$qt"
  step "configuring the browser build" cmake --preset web -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" >/dev/null
fi
if stage build; then
  step "building the browser build" at_release cmake --build build-web --parallel "$jobs"
fi
if stage tests; then
  browser_test_drivers
  run_tests build-web "Browser tests, in Chromium, Firefox and WebKit:" || fail "the browser tests failed"
fi
