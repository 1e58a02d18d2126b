#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs an Orca test in its turn: Orca refuses to start beside another Orca of
# the same user, so two test commands run side by side (two clones, or a
# developer's and CI's) take turns at their Orca tests instead of one of them
# failing on an Orca that never spoke.
#   tests/real_window/orca_turn.sh COMMAND...
set -u
lock=${TMPDIR:-/tmp}/zefira-orca-$(id -u).lock
flock -E 75 -w 200 "$lock" "$@"
status=$?
if [ "$status" -eq 75 ]; then
  echo "orca_turn.sh: another test command's Orca test held $lock for 200 s; this one did not run" >&2
  exit 1
fi
exit "$status"
