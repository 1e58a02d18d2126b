#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up and memory of the program against a bare Qt window of the same
# size, and its memory against that window with the title window's words
# (words_window), on a private X server: time to the first window mapped and
# peak resident memory, medians of RUNS alternated runs of each (default 15).
#
#   bench/startup.sh [BUILD] [RUNS]   (ZEFIRA_PROGRAM=... measures another build of the program)
set -euo pipefail
build=$(realpath "${1:-$(dirname "$0")/../build}")
runs=${2:-15}
# On the tests' private X server, which picks a free display itself.
"$(dirname "$0")/../tests/real_window/run_under_xvfb.sh" bash -c '
  build=$1 runs=$2
  median() { sort -n | awk "{ v[NR] = \$1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }"; }
  : > /tmp/zefira-startup.$$
  for i in $(seq "$runs"); do
    echo "zefira $("$build/bench/time_to_map" "${ZEFIRA_PROGRAM:-$build/src/ui/zefira}")" >> /tmp/zefira-startup.$$
    echo "bare $("$build/bench/time_to_map" "$build/bench/bare_window")" >> /tmp/zefira-startup.$$
    echo "words $("$build/bench/time_to_map" "$build/bench/words_window")" >> /tmp/zefira-startup.$$
  done
  for who in zefira bare words; do
    t=$(awk -v w=$who "\$1 == w { print \$2 }" /tmp/zefira-startup.$$ | median)
    m=$(awk -v w=$who "\$1 == w { print \$3 }" /tmp/zefira-startup.$$ | median)
    echo "$who $t $m"
  done > /tmp/zefira-startup-medians.$$
  read -r _ zt zm < <(grep ^zefira /tmp/zefira-startup-medians.$$)
  read -r _ bt bm < <(grep ^bare /tmp/zefira-startup-medians.$$)
  read -r _ _ wm < <(grep ^words /tmp/zefira-startup-medians.$$)
  rm -f /tmp/zefira-startup.$$ /tmp/zefira-startup-medians.$$
  awk -v zt="$zt" -v zm="$zm" -v bt="$bt" -v bm="$bm" -v wm="$wm" -v n="$runs" "BEGIN {
    printf \"start-up to the title window mapped, median of %d: %.1f ms, bare window %.1f ms: %.2f x (goal 1.15)\n\", n, zt, bt, zt / bt
    printf \"peak memory: %.1f MB, bare window %.1f MB: +%.1f MB (goal +5 MB)\n\", zm / 1024, bm / 1024, (zm - bm) / 1024
    printf \"peak memory against the window with words, %.1f MB: +%.2f MB (goal +1.0 MB)\n\", wm / 1024, (zm - wm) / 1024 }"
' startup "$build" "$runs"
