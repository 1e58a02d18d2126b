#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The arm64 program (Raspberry Pi labs), run by build.sh test once the arm64
# tool chain is installed: the program and its in-process tests cross-built
# in build-arm64 and run here under qemu, then the arm64 Debian package and
# its check. The artwork renderer and the emulated program's test run on
# this machine, from the Linux build. Stages named run alone (tools/build/build_steps.sh).
#   platforms/arm64/build.sh [--check] [--configure] [--build] [--tests]
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=../../tools/build/build_steps.sh
. tools/build/build_steps.sh test "$@"

if stage check; then
  { dpkg --print-foreign-architectures | grep -qx arm64 &&
      dpkg-query -W -f='${Status}\n' qt6-base-dev:arm64 2>/dev/null | grep -q '^install ok installed$'; } ||
    { echo "the arm64 tool chain is not installed; ./build.sh package --arch arm64 installs it"; exit 1; }
  exit 0
fi
if stage configure; then
  host_tools "the artwork renderer, the emulated program's test and the runs' comparison" render_icon tst_emulated_program compare_runs
  step "configuring the arm64 build" cmake --preset arm64 >/dev/null
fi
if stage build; then
  step "building the arm64 program" cmake --build build-arm64 --parallel "$jobs"
fi
if stage tests; then
  run_tests build-arm64 "arm64 tests, under qemu:" || fail "the arm64 tests failed"
fi
