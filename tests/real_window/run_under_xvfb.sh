#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a private X server (Xvfb) with a small window manager, so
# that windows get frames, focus and close buttons as on a desktop, and with
# a session bus and the accessibility bus, with accessibility switched on as
# on a desktop where a screen reader may run.
set -euo pipefail
runtime=$(mktemp -d)
chmod 700 "$runtime"
xvfb=
trap '[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null; rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
export GSETTINGS_BACKEND=memory

# The server picks a free display itself and says which once it listens
# (-displayfd): tests run side by side must never share one, as the first to
# end would take the other's display away.
mkfifo "$runtime/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$runtime/display" >"$runtime/xvfb.log" 2>&1 &
xvfb=$!
if ! read -r -t 60 number <"$runtime/display"; then
  echo "Xvfb did not start within a minute; it wrote:" >&2
  cat "$runtime/xvfb.log" >&2
  exit 1
fi
export DISPLAY=:$number

dbus-run-session -- bash -c '
  a11y() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "$@" >/dev/null 2>&1; }
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  bus=$!
  # Ready within a minute, however busy the machine; else the tests would
  # only time out one by one.
  ready() { for _ in $(seq 1200); do "$@" && return 0; sleep 0.05; done; return 1; }
  # Asked whether the launcher holds its name yet, the session bus starts
  # nothing; a call to the name before that would start a second launcher.
  owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true"
  }
  ready owned || { echo "the accessibility bus (at-spi-bus-launcher) did not start within a minute" >&2; exit 1; }
  a11y org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true
  # openbox says itself when it has started, windows there before it
  # managed (--startup), and then answers as the window manager.
  running=$XDG_RUNTIME_DIR/openbox-running
  openbox --sm-disable --startup "touch $running" >"$XDG_RUNTIME_DIR/openbox.log" 2>&1 &
  wm=$!
  if ! ready test -e "$running" || ! wmctrl -m >/dev/null 2>&1; then
    # One line that says which wait failed and what stood in its way, then
    # what openbox wrote.
    if ! xdpyinfo >/dev/null 2>&1; then
      echo "openbox did not start within a minute: the X server on $DISPLAY does not answer; openbox wrote:" >&2
    elif ! kill -0 "$wm" 2>/dev/null; then
      echo "openbox ended before it started; it wrote:" >&2
    elif [ ! -e "$running" ]; then
      echo "openbox ($(ps -o stat=,wchan= -p "$wm" | tr -s " ")) did not finish starting within a minute;" \
        "wmctrl -m says \"$(wmctrl -m 2>&1 >/dev/null | head -n 1)\"; openbox wrote:" >&2
    else
      echo "openbox has started, but wmctrl -m says \"$(wmctrl -m 2>&1 >/dev/null | head -n 1)\"; openbox wrote:" >&2
    fi
    cat "$XDG_RUNTIME_DIR/openbox.log" >&2
    exit 1
  fi
  set +e
  "$@"
  rc=$?
  kill "$wm" "$bus" 2>/dev/null
  exit $rc
' run "$@"
