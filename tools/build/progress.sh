#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How far a long build is: reads the build's output on standard input,
# appends all of it to LOG, and says on standard error how many of the build
# tool's steps are done ("[N/M]", as Ninja prints them), or what a build
# within it said of its own ("...: step N of M (P%)"). On a terminal that is
# one line, updated in place; elsewhere (CI, a log) a plain line at every
# tenth of the steps.
#   COMMAND 2>&1 | progress.sh LABEL LOG
set -uo pipefail
label=$1 log=$2
exec 3>>"$log"
every=10
terminal=
[ -t 2 ] && terminal=1
shown=-1 status= at=-1 build= last=
while IFS= read -r line; do
  printf '%s\n' "$line" >&3
  if [[ $line =~ ^\[([0-9]+)/([0-9]+)\]\  ]]; then
    done=${BASH_REMATCH[1]} total=${BASH_REMATCH[2]}
    percent=$((done * 100 / total))
    status="step $done of $total ($percent%)" build=$total
  elif [[ $line =~ ^((.*):\ step\ [0-9]+\ of\ ([0-9]+)\ \(([0-9]+)%\))$ ]]; then
    status=${BASH_REMATCH[1]} build="${BASH_REMATCH[2]} ${BASH_REMATCH[3]}" percent=${BASH_REMATCH[4]}
  else
    continue
  fi
  # Another build within it counts its own steps from the start.
  [ "$build" = "$last" ] || shown=-1
  last=$build
  if [ -n "$terminal" ]; then
    # At most once a second, and at the end.
    [ "$SECONDS" != "$at" ] || [ "$percent" -eq 100 ] || continue
    at=$SECONDS
    printf '\r%s: %s\033[K' "$label" "$status" >&2
  elif [ $((percent / every)) -gt "$shown" ]; then
    shown=$((percent / every))
    echo "$label: $status" >&2
  fi
done
[ -z "$terminal" ] || [ "$at" -lt 0 ] || printf '\n' >&2
