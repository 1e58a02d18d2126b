#!/usr/bin/env bash
# Runs a command on a private X server (Xvfb) with a small window manager, so
# that windows get frames, focus and close buttons as on a desktop.
set -euo pipefail
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime

xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -nolisten tcp" bash -c '
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  for _ in $(seq 200); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.05; done
  set +e
  "$@"
  rc=$?
  kill "$wm" 2>/dev/null
  exit $rc
' run "$@"
