# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by platforms/windows/qt/build_qt.sh and platforms/web/qt/build_qt.sh, which source it: Qt built
# from Debian's own qt6-base source, of the same version as the installed Qt
# (whose moc, rcc and uic serve as the host tools), once per user, into a
# cache outside the clone.
#
# A cache entry is keyed by the Qt version, the configure options and the
# tool chain, and built in a temporary folder that is moved into place only
# when complete, so an interrupted build leaves no half cache.
#
# The sourcing script sets `fail` and then calls:
#   qt_version                  sets qt_debian_version and qt_upstream
#   qt_entry KIND [--check] <TOOL_CHAIN
#                               sets key and prefix, the cache entry of this
#                               Qt with the configure options in `options`
#                               (qt_shared_options and its own)
#                               and the tool chain described on standard
#                               input; prints the prefix and ends the script
#                               if the entry is complete, fails with --check
#                               if it is not
#   qt_build PREFIX KEY NAME CHECK_FILE CONFIGURE_ARGS... [-- CMAKE_ARGS...]
#                               builds into PREFIX unless it is complete,
#                               with the patches in `qt_patches` (if any)
#                               applied to the source first; the sourcing
#                               script hands them to qt_entry's key too
# and may call qt_host_cmake_dir, which prints where the host Qt's CMake
# packages are.
#
# Two builds of one entry give the same bytes wherever the cache is: Qt is
# configured for a fixed prefix and installed into the cache entry, the
# temporary build folder's path is mapped away in what the compiler writes,
# and rcc stamps Qt's resources with the Qt source's release time.

qt_cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/zefira
qt_tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Every build's options begin with these: a release of the libraries alone,
# Debian's Qt as the host's, and none of the modules Zefira does not use.
qt_shared_options=(
  -release -nomake examples -nomake tests -qt-host-path /usr
  -no-dbus -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent -no-feature-xml
)
# Patches for the Qt being built; none unless the sourcing script names some.
qt_patches=()
# Asked only for a build, whose packages (dpkg-dev) are installed by then.
qt_host_cmake_dir() { echo "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake"; }
# The prefix Qt is configured for; its files are moved into the cache entry.
qt_fixed_prefix=/opt/zefira-qt
# The folder the build folder's paths become in what the compiler writes.
qt_build_path_seen=/usr/src/zefira-qt

qt_version() {
  # This machine's own Qt, whatever foreign architectures dpkg also has; by
  # its development package, whose name every release keeps (Debian 13's
  # libqt6core6 is libqt6core6t64).
  qt_debian_version=$(dpkg-query -W -f='${source:Version}' "qt6-base-dev:$(dpkg --print-architecture)" 2>/dev/null) ||
    fail "qt6-base-dev is not installed, so there are no host tools to match"
  qt_upstream=${qt_debian_version%%+*}
  qt_upstream=${qt_upstream%%-*}
}

qt_entry() {
  key=$( { echo "$qt_debian_version"; printf '%s\n' "${options[@]}" "$qt_fixed_prefix" "$qt_build_path_seen"; cat; } |
    sha256sum | cut -c1-12)
  prefix=$qt_cache_root/qt-$qt_upstream-$1-$key
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
  fi
  [ "${2:-}" != --check ] || exit 1
}

# Debian's source package through a private apt state and sources list, made
# from the system's own Debian entries, so the system's apt configuration is
# not touched. Unpacks into WORK and prints the source folder.
qt_fetch_source() {
  local work=$1 log=$2
  local apt_dir=$work/apt
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/parts"
  local keyring=/usr/share/keyrings/debian-archive-keyring.gpg signed=
  [ -f "$keyring" ] && signed="[signed-by=$keyring] "
  apt-cache policy | awk -v signed="$signed" '
    $1 ~ /^[0-9]+$/ && $2 ~ /^(https?|file|cdrom):/ && NF >= 4 { uri = $2; split($3, dist, "/"); next_is_release = 1; next }
    next_is_release && $1 == "release" { if ($0 ~ /o=Debian(,|$)/) print "deb-src " signed uri " " dist[1] " " dist[2]; next_is_release = 0 }
  ' | sort -u >"$apt_dir/sources.list"
  [ -s "$apt_dir/sources.list" ] || fail "no Debian package source is configured in apt"
  local apt_opts=(
    -o "Dir::State=$apt_dir" -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::State::status=/var/lib/dpkg/status"
    -o "Dir::Cache=$apt_dir" -o "Dir::Cache::Archives=$apt_dir/archives"
    -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
    -o "Debug::NoLocking=1" -o "APT::Sandbox::User=$(id -un)"
  )
  echo "Fetching Debian's qt6-base $qt_debian_version source" >&2
  apt-get "${apt_opts[@]}" -q update >>"$log" 2>&1 ||
    fail "could not reach Debian's source archive (apt-get update, see $log)"
  (cd "$work" && apt-get "${apt_opts[@]}" -q source "qt6-base=$qt_debian_version") >>"$log" 2>&1 ||
    fail "could not fetch Debian's qt6-base $qt_debian_version source (see $log)"
  local source_dir
  source_dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
  [ -n "$source_dir" ] || fail "Debian's qt6-base source did not unpack (see $log)"
  echo "$source_dir"
}

qt_build() {
  local prefix=$1 key=$2 name=$3 check_file=$4
  shift 4
  mkdir -p "$qt_cache_root"
  local work log source_dir
  work=$(mktemp -d "$qt_cache_root/.building-$key-XXXXXX")
  # shellcheck disable=SC2064
  trap "rm -rf '$work'" EXIT
  log=$prefix.log
  : >"$log"
  source_dir=$(qt_fetch_source "$work" "$log") || exit 1
  local patch_file
  for patch_file in "${qt_patches[@]}"; do
    patch -p1 -d "$source_dir" <"$patch_file" >>"$log" 2>&1 || fail "patching Qt with $patch_file failed (see $log)"
  done
  echo "Building Qt $qt_upstream for $name into $prefix (the first time takes long; log: $log)" >&2
  mkdir -p "$work/build"
  local map="-ffile-prefix-map=$work=$qt_build_path_seen" released
  released=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -STimestamp) ||
    fail "Qt's source has no release time (debian/changelog)"
  # The build says how far it is (tools/build/progress.sh); all of it goes to the log.
  (
    export CFLAGS=$map CXXFLAGS=$map SOURCE_DATE_EPOCH=$released
    cd "$work/build" && "$source_dir/configure" -prefix "$qt_fixed_prefix" "$@" &&
      cmake --build . --parallel "$(nproc)"
  ) 2>&1 | "$qt_tools/../build/progress.sh" "Qt for $name" "$log" || fail "building Qt for $name failed (see $log)"
  DESTDIR=$work/install cmake --install "$work/build" >>"$log" 2>&1 ||
    fail "installing Qt for $name failed (see $log)"
  [ -f "$work/install$qt_fixed_prefix/$check_file" ] || fail "the Qt for $name build has no $check_file (see $log)"
  # qmake's files name folders of the build, gone once it is done.
  find "$work/install$qt_fixed_prefix" \( -name '*.prl' -o -name '*.pri' \) -exec sed -i "s|$work|$qt_build_path_seen|g" {} +
  touch "$work/install$qt_fixed_prefix/.complete"
  rm -rf "$prefix"
  mv "$work/install$qt_fixed_prefix" "$prefix"
}
