#!/usr/bin/env bash
# cmake --install puts the program, its menu entry, its icons and its
# AppStream description in their standard places, and they validate.
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

expect() { [ -e "$root$1" ] || { echo "missing: $1"; exit 1; }; }
expect /usr/bin/zefira
expect /usr/share/applications/org.zefira.Zefira.desktop
expect /usr/share/metainfo/org.zefira.Zefira.metainfo.xml
expect /usr/share/icons/hicolor/scalable/apps/org.zefira.Zefira.svg
for size in 16 24 32 48 64 128 256; do
  png=/usr/share/icons/hicolor/${size}x${size}/apps/org.zefira.Zefira.png
  expect "$png"
  file -b "$root$png" | grep -q "PNG image data, $size x $size" || { echo "not a ${size}px PNG: $png"; exit 1; }
done
[ -x "$root/usr/bin/zefira" ] || { echo "zefira is not executable"; exit 1; }

desktop=$root/usr/share/applications/org.zefira.Zefira.desktop
desktop-file-validate "$desktop"
grep -qx 'Exec=zefira' "$desktop"
grep -qx 'Categories=Education;Physics;' "$desktop"
grep -qx 'Icon=org.zefira.Zefira' "$desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.zefira.Zefira.metainfo.xml"
echo "installation checked"
