#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's CPU time per tick during a run to 10 (the typical run: cart 1
# from 0 at 2.0 with -1.0, cart 2 at rest), in a real window under Xvfb, read
# from /proc over ticks 50 to 350; beside it the floor program, which does the
# same drawing, repainting and clock text with Qt alone. Program and floor
# alternate for ROUNDS rounds (default 5); the figures are the medians. Also
# each run's wall time against its nominal 40 s, and the median and p99 tick
# intervals.
#
#   bench/real_window_tick.sh [BUILD] [ROUNDS]   (ZEFIRA_PROGRAM=... measures another build of the program)
set -euo pipefail
build=$(realpath "${1:-$(dirname "$0")/../build}")
rounds=${2:-5}
# On the tests' private X server, which picks a free display itself, with
# its window manager.
"$(dirname "$0")/../tests/real_window/run_under_xvfb.sh" bash -c '
  build=$1 rounds=$2
  log=$(mktemp)
  results=$(mktemp)
  # CPU time of every thread of the process, in nanoseconds.
  cpu() { cat /proc/$1/task/*/schedstat | awk "{ s += \$1 } END { print s }"; }
  ticks() { grep -c "^tick" "$log" || true; }
  wait_ticks() { while [ "$(ticks)" -lt "$1" ]; do sleep 0.01; done; }
  keys() { xdotool key --delay 60 "$@"; sleep 0.3; }
  median() { sort -n | awk "{ v[NR] = \$1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }"; }
  # name, CPU ms per tick, run s, median and p99 interval ms, into $results.
  measure() {
    name=$1
    wait_ticks 50; a=$(cpu "$pid")
    wait_ticks 350; b=$(cpu "$pid")
    wait_ticks 401; sleep 0.5
    kill "$pid"; wait "$pid" 2>/dev/null || true
    grep "^tick" "$log" | cut -d" " -f2 > "$log.t"
    # Intervals in milliseconds, sorted, for the median and the 99th percentile.
    awk "NR > 1 { print (\$1 - p) / 1000 } { p = \$1 }" "$log.t" | sort -n > "$log.d"
    n=$(wc -l < "$log.d")
    awk -v name="$name" -v cpu=$(( b - a )) -v first="$(head -n 1 "$log.t")" -v last="$(tail -n 1 "$log.t")" \
        -v median="$(sed -n "$(( (n + 1) / 2 ))p" "$log.d")" -v p99="$(sed -n "$(( (n * 99 + 50) / 100 ))p" "$log.d")" \
        "BEGIN { printf \"%s %.3f %.3f %.2f %.2f\n\", name, cpu / 300 / 1e6, (last - first) / 1e6, median, p99 }" | tee -a "$results"
  }
  program() {
    : > "$log"
    QT_LOGGING_RULES="zefira.tick.info=true" QT_MESSAGE_PATTERN="%{message}" "${ZEFIRA_PROGRAM:-$build/src/ui/zefira}" 2>"$log" &
    pid=$!
    until xdotool search --onlyvisible --name "^Bostel\.$" >/dev/null 2>&1; do sleep 0.1; done
    sleep 1
    xdotool windowactivate --sync "$(xdotool search --onlyvisible --name "^Bostel\.$" | head -n 1)"
    keys Tab Return; sleep 1                                         # "Continuar"
    keys Tab Tab Tab Tab Next Next Next Next Next Next Next Next Next Next   # v = 2.0
    keys Tab Tab Tab Tab End                                         # tf = 10
    keys Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Prior Prior Prior Prior Prior  # a = -1.0
    keys Tab Tab Tab Tab Tab Return                                  # "Iniciar Movimiento"
    measure program
    until ! xdotool search --name "^Bostel\.$" >/dev/null 2>&1; do sleep 0.1; done
  }
  floor() {
    : > "$log"
    "$build/bench/floor_window" 2>"$log" &
    pid=$!
    measure floor
  }
  for _ in $(seq "$rounds"); do program; floor; done
  for who in program floor; do
    awk -v w=$who "\$1 == w { print \$2 }" "$results" | median > "$log.cpu"
    awk -v w=$who -v cpu="$(cat "$log.cpu")" -v rounds="$rounds" "\$1 == w { wall += \$3; m += \$4; if (\$5 > p) p = \$5 }
      END { printf \"%s: CPU %.3f ms per tick, median of %d; run %.3f s against 40 s (%+.2f %%); intervals median %.2f ms, p99 up to %.2f ms\n\",
        w, cpu, rounds, wall / rounds, (wall / rounds / 40 - 1) * 100, m / rounds, p }" "$results"
    cat "$log.cpu" >> "$log.ratio"
  done
  awk "NR == 1 { p = \$1 } NR == 2 { f = \$1 } END { printf \"program / floor: %.2f (goal 1.15)\n\", p / f }" "$log.ratio"
  rm -f "$log" "$log.t" "$log.d" "$log.cpu" "$log.ratio" "$results"
' measure "$build" "$rounds"
