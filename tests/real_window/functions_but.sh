#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Qt Test program's test functions but those named, which CTest runs
# as tests of their own beside it: a function added to the program runs here
# without being named anywhere.
#   functions_but.sh PROGRAM FUNCTION...
set -euo pipefail
program=$1
shift
listed=$("$program" -functions) || { echo "$program -functions failed" >&2; exit 1; }
run=()
while read -r function; do
  function=${function%()}
  [ -n "$function" ] || continue
  for but in "$@"; do
    [ "$function" != "$but" ] || continue 2
  done
  run+=("$function")
done <<<"$listed"
[ ${#run[@]} -gt 0 ] || { echo "$program has no test function but $*" >&2; exit 1; }
exec "$program" "${run[@]}"
