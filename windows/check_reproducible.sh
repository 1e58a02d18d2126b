#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows deliverables rebuild bit for bit: the same sources, copied to
# another folder and built there again, later, in another time zone and with
# another umask, give the same installer and zip as the build in BUILD
# (whose SHA256SUMS the packages target wrote). Where they differ, diffoscope
# says where.
#   windows/check_reproducible.sh SOURCE BUILD RENDER_ICON
set -euo pipefail
source=$1 build=$2 render_icon=$3
[ -f "$build/SHA256SUMS" ] || { echo "no SHA256SUMS in $build: build the packages target first"; exit 1; }
qt=$("$source/windows/build_qt.sh" --check) || { echo "Qt for Windows is not in the cache"; exit 1; }
again=$(mktemp -d /tmp/zefira-rebuilt-elsewhere-XXXXXX)
trap 'rm -rf "$again"' EXIT
# The files git tracks, as a fresh clone has them.
mkdir "$again/source"
git -C "$source" ls-files -z | (cd "$source" && xargs -0 tar cf - --no-recursion) | tar xf - -C "$again/source" --no-same-owner
(
  umask 077
  export TZ=Pacific/Kiritimati
  # As build.sh makes the deliverables: every time stamp is the release's.
  SOURCE_DATE_EPOCH=$("$source/tools/release_time.sh")
  export SOURCE_DATE_EPOCH
  "$qt/bin/qt-cmake" -S "$again/source" -B "$again/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DZEFIRA_RENDER_ICON="$render_icon" >"$again/log" 2>&1 &&
    cmake --build "$again/build" --parallel "$(nproc)" --target packages >>"$again/log" 2>&1
) || { tail -n 30 "$again/log"; echo "the second build failed"; exit 1; }
echo "first build:"
cat "$build/SHA256SUMS"
echo "second build, elsewhere:"
cat "$again/build/SHA256SUMS"
if ! cmp -s "$build/SHA256SUMS" "$again/build/SHA256SUMS"; then
  while read -r _ name; do
    if ! cmp -s "$build/$name" "$again/build/$name" && command -v diffoscope >/dev/null; then
      diffoscope --text - "$build/$name" "$again/build/$name" | head -n 60 || true
    fi
  done <"$build/SHA256SUMS"
  echo "the deliverables differ from one build to the next"
  exit 1
fi
echo "the deliverables rebuild bit for bit"
