#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Linux program and its in-process tests under AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer, built in build-sanitizers,
# and every way out of the program in a real window. Any machine that builds
# the Linux program builds it. Stages named run alone (tools/build/build_steps.sh).
#   platforms/sanitizers/build.sh [--check] [--configure] [--build] [--tests]
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=../../tools/build/build_steps.sh
. tools/build/build_steps.sh test "$@"

if stage check; then
  exit 0
fi
if stage configure; then
  host_tools "the runs' comparison" compare_runs
  step "configuring the sanitizers' build" cmake --preset sanitizers >/dev/null
fi
if stage build; then
  step "building the sanitizers' build" cmake --build build-sanitizers --parallel "$jobs"
fi
if stage tests; then
  run_tests build-sanitizers "Tests under the sanitizers:" || fail "the tests under the sanitizers failed"
fi
