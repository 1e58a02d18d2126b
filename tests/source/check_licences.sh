#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every file of the source says who holds its copyright and under which
# licence (REUSE), as reuse lint checks. In a git checkout reuse leaves out
# what git ignores; elsewhere (a tarball) the builds' folders are left out
# by copying the rest.
#   tests/source/check_licences.sh SOURCE
set -euo pipefail
source=$1
if command -v git >/dev/null && git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  exec reuse --root "$source" lint
fi
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
(cd "$source" && tar cf - --exclude='./build' --exclude='./build-*' --exclude='./artifacts' --exclude='node_modules' .) |
  tar xf - -C "$copy"
reuse --root "$copy" lint
