#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A throwaway Wine prefix for the Windows tests: made fresh before them,
# removed after them.
#   platforms/windows/run/wine_prefix.sh create|remove DIR
set -euo pipefail
export WINEPREFIX=$2 WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko to offer, no menu entries on the Linux desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
case "$1" in
  create)
    rm -rf "$WINEPREFIX"
    # What wine says is kept for a failure, which says it in its line.
    said=$(mktemp)
    trap 'rm -f "$said"' EXIT
    if ! wineboot --init >"$said" 2>&1 || ! wineserver --wait >>"$said" 2>&1 || [ ! -f "$WINEPREFIX/system.reg" ]; then
      # A full disk makes wine fail in a few seconds with words that do not
      # say so.
      free=$(df -Pm "$(dirname "$WINEPREFIX")" | awk 'NR == 2 { print $4 }') || free=unknown
      echo "wine could not make a prefix in $WINEPREFIX (${free} MB free there; a prefix takes some 700 MB);" \
        "it said: $(tail -n 5 "$said" | tr '\n' ' ')"
      exit 1
    fi
    ;;
  remove)
    wineserver --kill 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    ;;
  *) echo "usage: $0 create|remove DIR" >&2; exit 2 ;;
esac
