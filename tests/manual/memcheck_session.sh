#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A class session under valgrind's memcheck, on a private X server: the title
# window, "Continuar", a run set up and started with keys, "Regresar",
# "Continuar" again, "Regresar", then "Salir". Prints memcheck's summary and
# fails on any error that is not in zefira.supp.
#
#   tests/manual/memcheck_session.sh [PROGRAM]   (default build/src/ui/zefira)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-$here/../../build/src/ui/zefira}")
log=${ZEFIRA_ARTIFACTS:-$here/../../build/artifacts}/memcheck.log
mkdir -p "$(dirname "$log")"

exec "$here/../real_window/run_under_xvfb.sh" bash -c '
  set -u
  program=$1 supp=$2 log=$3
  visible() { xdotool search --onlyvisible --name "^Bostel\.$" 2>/dev/null | head -n 1; }
  # Waits until a window other than $1 is the visible one.
  next_window() { for _ in $(seq 600); do w=$(visible); [ -n "$w" ] && [ "$w" != "$1" ] && { echo "$w"; return; }; sleep 0.1; done; echo none; }
  keys() { sleep 1; xdotool key --delay 150 "$@"; }

  valgrind --tool=memcheck --error-exitcode=1 --num-callers=30 --leak-check=full --errors-for-leak-kinds=definite --suppressions="$supp" \
           --gen-suppressions=all --log-file="$log" "$program" &
  pid=$!
  title=$(next_window none)
  xdotool windowactivate --sync "$title"
  keys Tab Return                          # "Continuar"
  simulator=$(next_window "$title")
  keys Tab Tab Tab Tab                     # "Velocidad 1"
  keys Next Next Next Next Next Next Next Next Next Next
  keys Tab Tab Tab Tab                     # "Tiempo Final": 1.0
  keys Next Next Next Next Next
  keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab Return   # "Iniciar Movimiento"
  sleep 15                                 # the run, 40 ticks, ends by itself
  keys Return                              # "Regresar", which took the focus
  next_window "$simulator" >/dev/null
  keys Return                              # "Continuar"
  next_window "$title" >/dev/null
  keys Return                              # "Regresar"
  next_window "$simulator" >/dev/null
  keys shift+Tab Return                    # "Salir"
  wait "$pid"
  status=$?
  grep -E "ERROR SUMMARY|definitely lost|indirectly lost" "$log"
  exit $status
' session "$program" "$here/zefira.supp" "$log"
