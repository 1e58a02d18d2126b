# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by build.sh and by each platform's build script, with the command
# they were given: how a step fails, and what every deliverable's build
# shares.
#   . tools/build_steps.sh COMMAND

build_command=$1
# Stops with one line that says what failed.
fail() { echo "build.sh $build_command: $*" >&2; exit 1; }
step() {
  local what=$1
  shift
  "$@" || fail "$what failed"
}

# The deliverables take every time stamp from the release
# (tools/release_time.sh), so that two builds of one source give the same
# bytes.
at_release() { SOURCE_DATE_EPOCH=$(tools/release_time.sh) "$@"; }

# A build folder configured against another Qt (a cache entry of other
# configure options or patches) keeps that Qt's paths in its CMake cache: it
# is started afresh.
for_qt() {
  local dir=$1 qt=$2
  if [ -d "$dir" ] && [ "$(cat "$dir/.qt-prefix" 2>/dev/null)" != "$qt" ]; then
    rm -rf "$dir"
  fi
  mkdir -p "$dir"
  echo "$qt" >"$dir/.qt-prefix"
}

# The Linux build's tools that a cross build runs here (the artwork renderer,
# the drivers of its real-window tests).
host_tools() {
  step "configuring the Linux build" cmake --preset desktop >/dev/null
  step "building $1" cmake --build build --parallel "$(nproc)" --target "${@:2}"
}

# Runs a build folder's tests; TITLE is printed first.
run_tests() {
  local dir=$1 title=$2
  echo "$title"
  (cd "$dir" && ctest --output-on-failure --parallel "$(nproc)")
}
