#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes Zefira's Debian source package and its binary package from a clean
# copy of the sources, with Debian's own tools, and checks them with lintian:
# in OUT, zefira_VERSION.dsc and .tar.xz, zefira_VERSION_ARCH.deb, .buildinfo
# and .changes.
#
#   platforms/linux/package/make_debian_package.sh SOURCE OUT [--arch ARCH] [--nocheck]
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
here=$(dirname "$(realpath "$0")")
# The sources as the work tree holds them, without build folders.
"$here/../../../tools/release/source_files.sh" "$source" | tar -xf - -C "$tree"

options=(-us -uc)
build_options="parallel=${ZEFIRA_JOBS:-$(nproc)}"
if [ -n "$arch" ]; then
  options+=(-a "$arch" -Pcross,nocheck)
  build_options+=" nocheck"
elif [ -n "$nocheck" ]; then
  options+=(-Pnocheck)
  build_options+=" nocheck"
fi
(cd "$tree" && DEB_BUILD_OPTIONS="$build_options ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage "${options[@]}")

host_arch=${arch:-$(dpkg --print-architecture)}
changes=$out/zefira_${version}_$host_arch.changes
# Two findings of Debian 13's lintian are let through, each alone. One source
# package serves both releases, so its Standards-Version is the newest that
# Debian 12's lintian knows, 4.6.2, which warns of a newer one; Debian 13's
# says that 4.7 is out (out-of-date-standards-version, information).
suppress=(out-of-date-standards-version)
# lintian validates the AppStream metadata and reports any finding as
# appstream-metadata-validation-failed. Zefira has no web page, and AppStream
# 1.0 warns that the metadata names none: let through where the package's
# tree validates with that one tag told as information
# (platforms/linux/package/validate_appstream.sh), and fails without.
if command -v appstreamcli >/dev/null; then
  unpacked=$out/appstream-tree
  rm -rf "$unpacked"
  dpkg-deb -x "$out/zefira_${version}_$host_arch.deb" "$unpacked"
  if ! appstreamcli validate-tree --no-net "$unpacked" >/dev/null 2>&1 &&
    "$here/validate_appstream.sh" validate-tree "$unpacked" >/dev/null; then
    suppress+=(appstream-metadata-validation-failed)
    echo "lintian: AppStream's url-homepage-missing let through, the metadata's one finding: Zefira has no web page"
  fi
  rm -rf "$unpacked"
fi
# Debian's checker, on the source package and the binary package: no
# finding, pedantic and informational ones included.
lintian --display-info --pedantic --fail-on error,warning,info,pedantic --tag-display-limit 0 \
  --suppress-tags "$(IFS=,; echo "${suppress[*]}")" \
  "$changes" 2> >(grep -v 'running with root privileges' >&2)
echo "Debian packages in $out:"
(cd "$out" && ls -1 "zefira_$version.dsc" "zefira_$version.tar.xz" "zefira_${version}_$host_arch.deb")
