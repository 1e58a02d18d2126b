#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every C++ file is in the style of .clang-format: clang-format would change
# nothing.
set -euo pipefail
cd "$1"
mapfile -t files < <(find src tests tools bench -name '*.cpp' -o -name '*.h' 2>/dev/null | sort)
clang-format --dry-run --Werror "${files[@]}"
echo "${#files[@]} files formatted"
