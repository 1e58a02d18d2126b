#!/usr/bin/env bash
# The program's CPU time per tick during a run to 10 (the typical run: cart 1
# from 0 at 2.0 with -1.0, cart 2 at rest), in a real window under Xvfb, read
# from /proc over ticks 50 to 350; beside it the floor program, which does the
# same drawing, repainting and clock text with Qt alone. Also each run's wall
# time against its nominal 40 s, and the median and p99 tick intervals.
#
#   bench/real_window_tick.sh [BUILD]   (ZEFIRA_PROGRAM=... measures another build of the program)
set -euo pipefail
build=$(realpath "${1:-$(dirname "$0")/../build}")
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -nolisten tcp" bash -c '
  build=$1
  openbox --sm-disable >/dev/null 2>&1 &
  sleep 1
  log=$(mktemp)
  # CPU time of every thread of the process, in nanoseconds.
  cpu() { cat /proc/$1/task/*/schedstat | awk "{ s += \$1 } END { print s }"; }
  ticks() { grep -c "^tick" "$log" || true; }
  wait_ticks() { while [ "$(ticks)" -lt "$1" ]; do sleep 0.01; done; }
  keys() { xdotool key --delay 60 "$@"; sleep 0.3; }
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
    median=$(sed -n "$(( (n + 1) / 2 ))p" "$log.d")
    p99=$(sed -n "$(( (n * 99 + 50) / 100 ))p" "$log.d")
    awk -v name="$name" -v cpu=$(( b - a )) -v first="$(head -n 1 "$log.t")" -v last="$(tail -n 1 "$log.t")" \
        -v median="$median" -v p99="$p99" "BEGIN {
      printf \"%s: CPU %.3f ms per tick; run %.3f s against 40 s (%+.2f %%); intervals median %.2f ms, p99 %.2f ms\n\",
        name, cpu / 300 / 1e6, (last - first) / 1e6, ((last - first) / 40e6 - 1) * 100, median, p99 }"
  }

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
  measure program > "$log.program"

  : > "$log"
  "$build/bench/floor_window" 2>"$log" &
  pid=$!
  measure floor > "$log.floor"
  cat "$log.program" "$log.floor"
  awk "NR == FNR && /CPU/ { p = \$3 } NR != FNR && /CPU/ { f = \$3 } END { printf \"program / floor: %.2f (goal 1.30)\n\", p / f }" "$log.program" "$log.floor"
  rm -f "$log" "$log.t" "$log.d" "$log.program" "$log.floor"
' measure "$build"
