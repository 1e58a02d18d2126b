#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every C++ file is in the style of .clang-format, as clang-format 14
# (Debian 12's) lays it out: it would change nothing. Other versions lay out
# a few constructs otherwise (clang-format 19 a pointer to member), so with
# no clang-format 14 installed the layout is not checked (exit 77, skipped).
set -euo pipefail
cd "$1"
version=14
formatter=
for candidate in clang-format-$version clang-format; do
  if command -v "$candidate" >/dev/null &&
    [[ "$("$candidate" --version)" =~ version\ $version\. ]]; then
    formatter=$candidate
    break
  fi
done
if [ -z "$formatter" ]; then
  echo "skipped: clang-format $version, the version the layout is declared by, is not installed, so the layout is not checked here"
  exit 77
fi
mapfile -t files < <(find src tests tools bench -name '*.cpp' -o -name '*.h' 2>/dev/null | sort)
"$formatter" --dry-run --Werror "${files[@]}"
echo "${#files[@]} files laid out as clang-format $version lays them out ($("$formatter" --version))"
