#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows test program under Wine, as CTest's cross-compiling
# emulator: Wine does not pass a Qt Test program's standard output through,
# so the log goes to a file, shown afterwards; the exit status comes back.
# WINEPREFIX is the test run's throwaway prefix (platforms/windows/run/wine_prefix.sh).
set -uo pipefail
program=$1
shift
# Wine keeps Unix variables named QT_... from Windows programs, but passes on
# WINEQT_... as QT_...: QT_QPA_PLATFORM=offscreen among them.
while IFS= read -r name; do
  export "WINE$name=${!name}"
done < <(compgen -e | grep '^QT_' || true)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine's drive Z: is the root of the Linux file system.
wine "$program" "$@" -o "Z:${log//\//\\},txt"
status=$?
cat "$log"
exit $status
