#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Anyone can check a release: its deliverables are written here (the Qt of
# this user's cache), then again from a copy of the tracked sources in
# another folder, with Qt for Windows and for WebAssembly built afresh in a
# cache of its own, in another time zone and with another umask. The two
# sets of sums must be the same; where a file differs, diffoscope says
# where. Run by ./build.sh verify, after its packages are installed.
set -euo pipefail
cd "$(dirname "$0")/../.."
./build.sh release
again=$(mktemp -d "${TMPDIR:-/var/tmp}/zefira-verify-XXXXXX")
# Kept when the deliverables differ, for a closer look.
trap 'rm -rf "$again"' EXIT
mkdir "$again/source"
git ls-files -z | xargs -0 tar cf - --no-recursion | tar xf - -C "$again/source" --no-same-owner
echo "Building the release again in $again, with Qt built afresh (log: $again/log)"
started=$(date +%s)
# It says how far it is, its Qt builds included (tools/build/progress.sh).
(
  umask 077
  # The Debian 13 root, where a Debian 12 machine builds the Windows
  # program, stays this user's, seen from the new cache; Qt is built afresh
  # there.
  if root=$(platforms/debian13/root.sh 2>/dev/null); then
    mkdir -p "$again/cache/zefira" && ln -s "$root" "$again/cache/zefira/debian-13-trixie"
  fi
  export TZ=Pacific/Kiritimati XDG_CACHE_HOME=$again/cache
  cd "$again/source" && ./build.sh release
) 2>&1 | tools/build/progress.sh "The second build" "$again/log" ||
  { tail -n 30 "$again/log"; echo "the second build failed"; exit 1; }
echo "The second build took $(( ($(date +%s) - started + 59) / 60 )) minutes."
status=0
for sums in build-windows/SHA256SUMS build-web/SHA256SUMS; do
  echo "$sums, here:"
  cat "$sums"
  echo "and built again:"
  cat "$again/source/$sums"
  cmp -s "$sums" "$again/source/$sums" && continue
  status=1
  while read -r _ name; do
    here=${sums%/*}/$name there=$again/source/${sums%/*}/$name
    cmp -s "$here" "$there" || diffoscope --text - "$here" "$there" | head -n 60 || true
  done <"$sums"
done
if [ $status -ne 0 ]; then
  trap - EXIT
  rm -rf "$again/cache"
  echo "the deliverables differ from one build to the next; the second build is kept in $again/source"
  exit 1
fi
echo "the deliverables rebuild bit for bit"
