#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The builds the test command makes beside its tests, one after another, at
# the idle priority: they take only the processor time the tests leave, as
# most of a real-window or a browser test is the program's own real time,
# and a test never waits for a processor behind them. build.sh test starts
# this in a session of its own (setsid), so that it can end all of it.
# Each build's output goes to LOGS/NAME.log, and its exit status, once it
# has ended, to LOGS/NAME.status.
#   tools/builds_beside_tests.sh LOGS NAME...
#     NAME: sanitizers, windows, web or arm64
set -uo pipefail
cd "$(dirname "$0")/.."
logs=$1
shift

# SCHED_IDLE where the kernel allows it, else the lowest nice value.
chrt --idle --pid 0 $$ 2>/dev/null || renice -n 19 -p $$ >/dev/null 2>&1 || true
# A new session is a scheduling group of its own where the kernel groups
# them (autogroup), which would share the processors equally with the tests'
# group whatever the priority within it: the group is given the lowest
# priority too. The kernel takes one such change at a time, hence the tries.
if [ -w /proc/self/autogroup ]; then
  for _ in 1 2 3 4 5; do
    echo 19 2>/dev/null >/proc/self/autogroup && break
    sleep 0.2
  done
fi

build() {
  case "$1" in
    sanitizers)
      cmake --preset sanitizers >/dev/null && cmake --build build-sanitize --parallel "$(nproc)"
      ;;
    windows) windows/build.sh --deliverables ;;
    web) web/build.sh --deliverables ;;
    arm64) arm64/build.sh --build ;;
  esac
}

for name in "$@"; do
  build "$name" >"$logs/$name.log" 2>&1 </dev/null
  echo $? >"$logs/$name.status.new"
  mv "$logs/$name.status.new" "$logs/$name.status"
done
