#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints a folder, made once per Qt version in the cache, that holds what
# Debian's qt6-base source says of the third-party code built into Qt: every
# qt_attribution.json and the licence files they name, at their paths in the
# source, Qt's own licence texts (LICENSES/), and the Debian version of that
# source (VERSION). The deliverables' notices are written from it
# (tools/licences/write_licences.py).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "licences: $*" >&2; exit 1; }
# shellcheck source=../qt/qt_from_debian.sh
. "$here/../qt/qt_from_debian.sh"
qt_version
out=$qt_cache_root/qt-$qt_upstream-attributions-${qt_debian_version//[^0-9A-Za-z.]/_}
if [ -f "$out/.complete" ] && [ -f "$out/VERSION" ]; then
  echo "$out"
  exit 0
fi
mkdir -p "$qt_cache_root"
work=$(mktemp -d "$qt_cache_root/.attributions-XXXXXX")
trap 'rm -rf "$work"' EXIT
source_dir=$(qt_fetch_source "$work" "$work/log") || exit 1
python3 - "$source_dir" "$work/out" <<'PY'
import json, os, shutil, sys
source, out = sys.argv[1], sys.argv[2]
def keep(path):
    target = os.path.join(out, os.path.relpath(path, source))
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copyfile(path, target)
for folder, dirs, files in os.walk(source):
    dirs[:] = [d for d in dirs if d not in ('tests', 'examples', '.pc', 'debian')]
    if 'qt_attribution.json' in files:
        path = os.path.join(folder, 'qt_attribution.json')
        keep(path)
        entries = json.loads(open(path, encoding="utf-8").read(), strict=False)
        for entry in entries if isinstance(entries, list) else [entries]:
            for name in str(entry.get('LicenseFile', '')).split(','):
                name = name.strip()
                if name and os.path.isfile(os.path.join(folder, name)):
                    keep(os.path.join(folder, name))
for name in os.listdir(os.path.join(source, 'LICENSES')):
    keep(os.path.join(source, 'LICENSES', name))
PY
echo "$qt_debian_version" >"$work/out/VERSION"
touch "$work/out/.complete"
rm -rf "$out"
mv "$work/out" "$out"
echo "$out"
