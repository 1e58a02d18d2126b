#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian source package builds with Debian's own tools, its binary
# package holds what the installation holds and declares exactly the packages
# the program needs at run time, and lintian finds no error and no warning in
# either. The tests are left out of this build: the suite runs them already.
#   platforms/linux/tests/check_package.sh SOURCE [--arch ARCH]
set -euo pipefail
source=$1
shift
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$source/platforms/linux/package/make_debian_package.sh" "$source" "$out" --nocheck "$@" >"$out/log" 2>&1 ||
  { tail -n 40 "$out/log"; echo "the Debian package did not build"; exit 1; }
arch=$(dpkg --print-architecture)
[ "${1:-}" = --arch ] && arch=$2
deb=$(ls "$out"/zefira_*_"$arch".deb)
[ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || { echo "$deb is not for $arch"; exit 1; }
ls "$out"/zefira_*.dsc "$out"/zefira_*.tar.xz >/dev/null

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/zefira ./usr/share/applications/org.zefira.Zefira.desktop \
         ./usr/share/metainfo/org.zefira.Zefira.metainfo.xml \
         ./usr/share/icons/hicolor/scalable/apps/org.zefira.Zefira.svg \
         ./usr/share/icons/hicolor/48x48/apps/org.zefira.Zefira.png \
         ./usr/share/doc/zefira/changelog.gz ./usr/share/doc/zefira/copyright \
         ./usr/share/man/man1/zefira.1.gz ./usr/share/man/es/man1/zefira.1.gz; do
  grep -qxF "$f" <<<"$contents" || { echo "missing from the package: $f"; exit 1; }
done
if grep -q -E 'tst_|render_icon|/include/|\.a$' <<<"$contents"; then
  echo "the package holds build or test files:"; grep -E 'tst_|render_icon|/include/|\.a$' <<<"$contents"; exit 1
fi
dpkg-deb -x "$deb" "$out/root"
case "$arch" in
  amd64) machine="x86-64" ;;
  arm64) machine="ARM aarch64" ;;
  *) machine="" ;;
esac
file -b "$out/root/usr/bin/zefira" | grep -q "$machine" || { echo "usr/bin/zefira is not for $arch"; exit 1; }

# The dependency names, without versions, sorted.
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed -E 's/\(.*\)//; s/ //g' | grep -v '^$' | sort -u | tr '\n' ' ')
# Qt Core's package by the library this machine has: Debian 13 names it
# libqt6core6t64.
qtcore=$(dpkg -S "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/libQt6Core.so.6" | cut -d: -f1)
expected="fonts-liberation libc6 libgcc-s1 $qtcore libqt6gui6 libqt6widgets6 libstdc++6 qt6-translations-l10n "
if [ "$depends" != "$expected" ]; then
  echo "Depends: $depends"
  echo "expected: $expected"
  exit 1
fi
# make_debian_package.sh ran lintian on the .changes: its findings, if any
# informational ones remain.
grep -E '^[EWI]: ' "$out/log" || true
echo "package checked: $(basename "$deb")"
