#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a tar of the sources as the work tree holds them, uncommitted
# changes included, without build folders or anything version control
# ignores, to standard output.
#   tools/release/source_files.sh SOURCE | tar -xf - -C DIR
set -euo pipefail
cd "$1"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf -
else
  tar --exclude=./.git --exclude=./build --exclude='./build-*' -cf - .
fi
