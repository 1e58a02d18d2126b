#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A throwaway Wine prefix for the Windows tests: made fresh before them,
# removed after them.
#   windows/wine_prefix.sh create|remove DIR
set -euo pipefail
export WINEPREFIX=$2 WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko to offer, no menu entries on the Linux desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
case "$1" in
  create)
    rm -rf "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1
    wineserver --wait
    [ -f "$WINEPREFIX/system.reg" ] || { echo "wine could not make a prefix in $WINEPREFIX"; exit 1; }
    ;;
  remove)
    wineserver --kill 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    ;;
  *) echo "usage: $0 create|remove DIR" >&2; exit 2 ;;
esac
