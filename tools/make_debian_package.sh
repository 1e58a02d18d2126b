#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes Zefira's Debian source package and its binary package from a clean
# copy of the sources, with Debian's own tools, and checks them with lintian:
# in OUT, zefira_VERSION.dsc and .tar.xz, zefira_VERSION_ARCH.deb, .buildinfo
# and .changes.
#
#   tools/make_debian_package.sh SOURCE OUT [--arch ARCH] [--nocheck]
#
# --arch cross-builds for ARCH (its build dependencies installed, see
# build.sh), without the tests: Debian's cross and nocheck profiles.
# --nocheck leaves out dh_auto_test and the test programs.
set -euo pipefail
usage() { echo "usage: $0 SOURCE OUT [--arch ARCH] [--nocheck]" >&2; exit 2; }
[ $# -ge 2 ] || usage
source=$(realpath "$1")
out=$(realpath -m "$2")
shift 2
arch=
nocheck=
while [ $# -gt 0 ]; do
  case "$1" in
    --arch) [ $# -ge 2 ] || usage; arch=$2; shift 2 ;;
    --nocheck) nocheck=1; shift ;;
    *) usage ;;
  esac
done

version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
tree=$out/zefira-$version
rm -rf "$tree"
mkdir -p "$tree"
trap 'rm -rf "$tree"' EXIT
# The sources as the work tree holds them, uncommitted changes included,
# without build folders or anything version control ignores.
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$source" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf -) | tar -xf - -C "$tree"
else
  tar -C "$source" --exclude=./.git --exclude=./build --exclude='./build-*' -cf - . | tar -xf - -C "$tree"
fi

options=(-us -uc)
build_options="parallel=$(nproc)"
if [ -n "$arch" ]; then
  options+=(-a "$arch" -Pcross,nocheck)
  build_options+=" nocheck"
elif [ -n "$nocheck" ]; then
  options+=(-Pnocheck)
  build_options+=" nocheck"
fi
(cd "$tree" && DEB_BUILD_OPTIONS="$build_options ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage "${options[@]}")

changes=$out/zefira_${version}_${arch:-$(dpkg --print-architecture)}.changes
# Debian's checker, on the source package and the binary package: no error
# and no warning.
lintian --fail-on error,warning --tag-display-limit 0 "$changes" 2> >(grep -v 'running with root privileges' >&2)
echo "Debian packages in $out:"
(cd "$out" && ls -1 "zefira_$version.dsc" "zefira_$version.tar.xz" "zefira_${version}_${arch:-$(dpkg --print-architecture)}.deb")
