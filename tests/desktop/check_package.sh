#!/usr/bin/env bash
# The Debian package holds what the installation holds and declares exactly
# the packages the program needs at run time.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
deb=$(ls "$out"/zefira_*_amd64.deb "$out"/zefira_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "no package built"; exit 1; }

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

# The dependency names, without versions, sorted.
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed -E 's/\(.*\)//; s/ //g' | grep -v '^$' | sort -u | tr '\n' ' ')
expected="fonts-liberation libc6 libgcc-s1 libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 "
if [ "$depends" != "$expected" ]; then
  echo "Depends: $depends"
  echo "expected: $expected"
  exit 1
fi
# Debian's own checker: no error and no warning.
lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2> >(grep -v 'running with root privileges' >&2)

echo "package checked: $(basename "$deb")"
