#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Qt Core, Gui, Widgets and Test for Windows x64 from Debian's own
# qt6-base source, of the same version as the installed Qt (whose moc, rcc
# and uic serve as the host tools), once per user, into a cache outside the
# clone. Prints the Qt prefix on standard output.
#
# The cache entry is keyed by the Qt version, the configure options and the
# tool chain, and built in a temporary folder that is moved into place only
# when complete, so an interrupted build leaves no half cache.
#
# Usage: windows/build_qt.sh [--check]
#   --check  print the prefix if that Qt is in the cache, fail otherwise.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "build.sh windows: $*" >&2; exit 1; }

cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/zefira
# This machine's own Qt, whatever foreign architectures dpkg also has.
version=$(dpkg-query -W -f='${source:Version}' "libqt6core6:$(dpkg --print-architecture)" 2>/dev/null) ||
  fail "libqt6core6 is not installed, so there are no host tools to match"
upstream=${version%%+*}
upstream=${upstream%%-*}

options=(
  -release -shared -nomake examples -nomake tests
  -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32-
  -qt-host-path /usr
  -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre -no-libjpeg
  -no-opengl -no-dbus -no-feature-vulkan
  -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent -no-feature-xml
  # Debian's source leaves out the tablet header (wintab.h).
  -no-feature-tabletevent
)
compiler=$(x86_64-w64-mingw32-g++-posix --version 2>/dev/null | head -n 1) ||
  fail "the MinGW-w64 compiler x86_64-w64-mingw32-g++-posix is missing"
key=$( { echo "$version"; printf '%s\n' "${options[@]}"; echo "$compiler"; cat "$here/mingw-w64-x86_64.cmake"; } |
  sha256sum | cut -c1-12)
prefix=$cache_root/qt-$upstream-win64-$key

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
[ "${1:-}" != --check ] || exit 1

mkdir -p "$cache_root"
# Qt records the tool chain's path, so it lives beside the cache entry, not in
# a clone that may go away.
toolchain=$cache_root/toolchain-$key.cmake
cp "$here/mingw-w64-x86_64.cmake" "$toolchain.tmp" && mv "$toolchain.tmp" "$toolchain"

work=$(mktemp -d "$cache_root/.building-$key-XXXXXX")
trap 'rm -rf "$work"' EXIT
log=$cache_root/qt-$upstream-win64-$key.log
: >"$log"

# Debian's source package through a private apt state and sources list, made
# from the system's own Debian entries, so the system's apt configuration is
# not touched.
apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/parts"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
signed=
[ -f "$keyring" ] && signed="[signed-by=$keyring] "
apt-cache policy | awk -v signed="$signed" '
  $1 ~ /^[0-9]+$/ && $2 ~ /^(https?|file|cdrom):/ && NF >= 4 { uri = $2; split($3, dist, "/"); next_is_release = 1; next }
  next_is_release && $1 == "release" { if ($0 ~ /o=Debian(,|$)/) print "deb-src " signed uri " " dist[1] " " dist[2]; next_is_release = 0 }
' | sort -u >"$apt_dir/sources.list"
[ -s "$apt_dir/sources.list" ] || fail "no Debian package source is configured in apt"
apt_opts=(
  -o "Dir::State=$apt_dir" -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::State::status=/var/lib/dpkg/status"
  -o "Dir::Cache=$apt_dir" -o "Dir::Cache::Archives=$apt_dir/archives"
  -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Debug::NoLocking=1" -o "APT::Sandbox::User=$(id -un)"
)
echo "Fetching Debian's qt6-base $version source" >&2
apt-get "${apt_opts[@]}" -q update >>"$log" 2>&1 ||
  fail "could not reach Debian's source archive (apt-get update, see $log)"
(cd "$work" && apt-get "${apt_opts[@]}" -q source "qt6-base=$version") >>"$log" 2>&1 ||
  fail "could not fetch Debian's qt6-base $version source (see $log)"
source_dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
[ -n "$source_dir" ] || fail "Debian's qt6-base source did not unpack (see $log)"

echo "Building Qt $upstream for Windows into $prefix (the first time takes long; log: $log)" >&2
mkdir -p "$work/build"
(cd "$work/build" && "$source_dir/configure" -prefix "$prefix" "${options[@]}" -- \
  -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) >>"$log" 2>&1 ||
  fail "configuring Qt for Windows failed (see $log)"
cmake --build "$work/build" --parallel "$(nproc)" >>"$log" 2>&1 ||
  fail "building Qt for Windows failed (see $log)"
DESTDIR=$work/install cmake --install "$work/build" >>"$log" 2>&1 ||
  fail "installing Qt for Windows failed (see $log)"
[ -f "$work/install$prefix/bin/Qt6Widgets.dll" ] || fail "the Qt for Windows build has no Qt6Widgets.dll (see $log)"
touch "$work/install$prefix/.complete"
rm -rf "$prefix"
mv "$work/install$prefix" "$prefix"
echo "$prefix"
