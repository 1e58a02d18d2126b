#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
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

# The manual pages render without a warning, as Debian's checker renders them.
for page in /usr/share/man/man1/zefira.1.gz /usr/share/man/es/man1/zefira.1.gz; do
  expect "$page"
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$root$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "$page: $warnings"; exit 1; }
  LC_ALL=C.UTF-8 man -l "$root$page" 2>/dev/null | grep -q 'zefira' || { echo "$page does not render"; exit 1; }
done
zcat "$root/usr/share/doc/zefira/changelog.gz" | head -n 1 | grep -q "^zefira ($(cat "$build/version")) " \
  || { echo "the changelog does not start with this version"; exit 1; }

desktop=$root/usr/share/applications/org.zefira.Zefira.desktop
desktop-file-validate "$desktop"
grep -qx 'Exec=zefira' "$desktop"
grep -qx 'Categories=Education;Physics;' "$desktop"
grep -qx 'Icon=org.zefira.Zefira' "$desktop"
"$(dirname "$0")/../package/validate_appstream.sh" validate "$root/usr/share/metainfo/org.zefira.Zefira.metainfo.xml"
echo "installation checked"
