#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A Debian 13 (trixie) root, made once with debootstrap and kept beside Qt's
# cache, so that a Debian 12 machine also tests the program on Debian's
# current release, as a new machine of it would build it: with build.sh.
#
#   platforms/debian13/root.sh           prints the root's folder, if it is made
#   platforms/debian13/root.sh make      makes it (debootstrap --variant=minbase)
#   platforms/debian13/root.sh run CMD   copies the sources in (/root/zefira),
#                                    and runs CMD as root there
#   platforms/debian13/root.sh test      the same with ./build.sh test, with
#                                    ZEFIRA_PROCESSORS if it is set
#   platforms/debian13/root.sh here CMD  runs CMD as root there, on this clone
#                                    itself and this user's Qt cache, both
#                                    at their own paths
#
# Up to three commands run in the root at once, as three test commands side
# by side on one machine do, each in a copy of the sources of its own:
# /root/zefira, /root/zefira-2 and /root/zefira-3.
#
# Commands run in a mount namespace and a process namespace of their own:
# /proc, /sys and /dev are mounted in the root only for them, and when the
# command ends, however it ends, its processes end and the mounts go with
# them; nothing is left mounted.
set -euo pipefail
cd "$(dirname "$0")/../.."

cache=${XDG_CACHE_HOME:-$HOME/.cache}/zefira
root=$cache/debian-13-trixie
mirror=${ZEFIRA_DEBIAN_MIRROR:-http://deb.debian.org/debian}
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

fail() { echo "platforms/debian13/root.sh: $*" >&2; exit 1; }
made() { [ -x "$root/usr/bin/apt-get" ]; }

# The root's Orca tests take turns with this machine's (the lock of
# tests/real_window/orca_turn.sh, bound over the root's own): an Orca test of
# the root is seen from here, and another here would be skipped beside it.
orca_lock=${TMPDIR:-/tmp}/zefira-orca-$(id -u).lock

# Folders of this machine that in_root shows in the root at their own paths
# (`here`), one a line.
bound=
# in_root FOLDER CMD...: CMD as root in the root's FOLDER.
in_root() {
  "${as_root[@]}" unshare --mount --pid --fork --propagation private -- bash -c '
    root=$1
    lock=$2
    bound=$3
    folder=$4
    shift 4
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    touch "$lock" "$root/tmp/zefira-orca-0.lock"
    mount --bind "$lock" "$root/tmp/zefira-orca-0.lock"
    while IFS= read -r path; do
      [ -z "$path" ] || { mkdir -p "$root$path" && mount --bind "$path" "$root$path"; } || exit 1
    done <<<"$bound"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      bash -c "cd \"\$0\"; exec \"\$@\"" "$folder" "$@"
  ' unshare "$root" "$orca_lock" "$bound" "$@"
}

# copy_sources FOLDER: the sources as the work tree holds them
# (tools/release/source_files.sh), in the root's FOLDER. A file whose content is the
# same keeps its time there, so that the build folders the root keeps from one
# run to the next build only what changed, even from a new clone.
copy_sources() {
  tools/release/source_files.sh . | "${as_root[@]}" bash -c '
    set -euo pipefail
    into=$1$2
    staging=$1$2.new
    rm -rf "$staging"
    mkdir -p "$staging" "$into"
    tar -xf - -C "$staging"
    (cd "$into" && find . \( -path ./build -o -path "./build-*" \) -prune -o ! -type d -print0) |
      while IFS= read -r -d "" f; do [ -e "$staging/$f" ] || rm -f "$into/$f"; done
    (cd "$staging" && find . ! -type d -print0) |
      while IFS= read -r -d "" f; do
        if ! cmp -s "$staging/$f" "$into/$f" || [ "$(stat -c %a "$staging/$f")" != "$(stat -c %a "$into/$f")" ]; then
          mkdir -p "$(dirname "$into/$f")"
          mv -f "$staging/$f" "$into/$f"
        fi
      done
    rm -rf "$staging"
  ' copy "$root" "$1"
}

# take_copy: a free copy of the sources in the root, held (its lock on
# descriptor 9) until this script ends, its folder in $folder; waits for one,
# looking again every second, as flock waits for one lock, not for any of three.
take_copy() {
  local n lock
  while :; do
    for n in 1 2 3; do
      lock=$root.lock
      folder=/root/zefira
      [ $n -eq 1 ] || { lock=$root.lock-$n; folder=/root/zefira-$n; }
      exec 9>"$lock"
      flock -n 9 && return 0
      exec 9>&-
    done
    sleep 1
  done
}

case "${1:-}" in
  "")
    made || fail "no Debian 13 root yet: platforms/debian13/root.sh make makes it (about 400 MB, some minutes)"
    echo "$root"
    ;;
  make)
    made && { echo "$root"; exit 0; }
    command -v debootstrap >/dev/null ||
      "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap ||
      fail "installing debootstrap from Debian failed"
    # An interrupted debootstrap leaves no half root.
    "${as_root[@]}" rm -rf "$root.new"
    mkdir -p "$cache"
    "${as_root[@]}" debootstrap --variant=minbase trixie "$root.new" "$mirror" || fail "debootstrap failed"
    # No service of a package starts when apt installs it in the root.
    printf '#!/bin/sh\nexit 101\n' | "${as_root[@]}" tee "$root.new/usr/sbin/policy-rc.d" >/dev/null
    "${as_root[@]}" chmod 755 "$root.new/usr/sbin/policy-rc.d"
    "${as_root[@]}" mv "$root.new" "$root"
    echo "$root"
    ;;
  run | test)
    made || fail "no Debian 13 root yet: platforms/debian13/root.sh make makes it"
    if [ "$1" = test ]; then
      set -- env ${ZEFIRA_PROCESSORS:+ZEFIRA_PROCESSORS="$ZEFIRA_PROCESSORS"} ./build.sh test
    else
      [ $# -ge 2 ] || fail "usage: platforms/debian13/root.sh run COMMAND..."
      shift
    fi
    take_copy
    copy_sources "$folder"
    in_root "$folder" "$@"
    ;;
  here)
    # On this clone itself and this user's cache of Qt's builds, each shown
    # in the root at its own path: what COMMAND builds is in this clone as if
    # built here, and runs here too (the Windows program's build). No copy is
    # taken. These variables of this machine's pass in.
    made || fail "no Debian 13 root yet: platforms/debian13/root.sh make makes it"
    [ $# -ge 2 ] || fail "usage: platforms/debian13/root.sh here COMMAND..."
    shift
    mkdir -p "$cache"
    bound=$(printf '%s\n' "$PWD" "$cache")
    passed=(XDG_CACHE_HOME="$(dirname "$cache")")
    for name in TZ ZEFIRA_JOBS ZEFIRA_PROCESSORS; do
      [ -z "${!name+set}" ] || passed+=("$name=${!name}")
    done
    status=0
    in_root "$PWD" env "${passed[@]}" bash -c 'umask "$0" && exec "$@"' "$(umask)" "$@" || status=$?
    # What the command wrote as root in this user's clone and cache is this
    # user's, as if built here; the root itself, kept in the cache, stays
    # root's.
    if [ "$(id -u)" -ne 0 ]; then
      "${as_root[@]}" find "$PWD" "$cache" -xdev \( -path "$root" -o -path "$root.*" \) -prune -o \
        -uid 0 -exec chown -h "$(id -u):$(id -g)" {} + ||
        fail "what the Debian 13 root wrote could not be given back to $(id -un)"
    fi
    exit "$status"
    ;;
  *)
    fail "usage: platforms/debian13/root.sh [make|run COMMAND...|test|here COMMAND...]"
    ;;
esac
