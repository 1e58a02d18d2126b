#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints a folder laid out as Qt expects $EMSDK to be, made once in the cache,
# whose links lead to Debian's emscripten.
set -euo pipefail
emsdk=${XDG_CACHE_HOME:-$HOME/.cache}/zefira/emsdk
if [ ! -e "$emsdk/.emscripten" ]; then
  mkdir -p "$emsdk/upstream/emscripten"
  ln -sfn /usr/bin/emcc "$emsdk/upstream/emscripten/emcc"
  ln -sfn /usr/share/emscripten/cmake "$emsdk/upstream/emscripten/cmake"
  echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" >"$emsdk/.emscripten.tmp"
  mv "$emsdk/.emscripten.tmp" "$emsdk/.emscripten"
fi
echo "$emsdk"
