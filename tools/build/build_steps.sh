# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by build.sh and by each platform's build script, with the command
# they were given and the stages named: how a step fails, what every
# deliverable's build shares, and which stages run.
#   . tools/build/build_steps.sh COMMAND [--check] [--configure] [--build] [--tests]

build_command=$1
shift
# The stages a platform's script runs: configure (its Qt, the Linux build's
# tools it runs, its build folder), build, tests; every one when none is named.
# check alone says whether this machine can build the platform: it prints
# why not, and how to make it so, and fails, if it cannot.
stages=" ${*#--} "
[ "$stages" != "  " ] || stages=" configure build tests "
for named in $stages; do
  case "$named" in check|configure|build|tests) ;; *) echo "build.sh $build_command: no stage --$named: --check, --configure, --build or --tests" >&2; exit 2 ;; esac
done
stage() { [[ $stages == *" $1 "* ]]; }
# The processors: this machine's, or those a test gave a command it runs
# (tests/suite: the Debian 13 root's run); a build takes them all, unless it
# runs within a test, which gives it the share it declared to CTest.
processors=${ZEFIRA_PROCESSORS:-$(nproc)}
jobs=${ZEFIRA_JOBS:-$processors}
# Stops with one line that says what failed.
fail() { echo "build.sh $build_command: $*" >&2; exit 1; }
step() {
  local what=$1
  shift
  "$@" || fail "$what failed"
}

# The deliverables take every time stamp from the release
# (tools/release/release_time.sh), so that two builds of one source give the same
# bytes.
at_release() { SOURCE_DATE_EPOCH=$(tools/release/release_time.sh) "$@"; }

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
  step "configuring the Linux build" cmake --preset linux >/dev/null
  step "building $1" cmake --build build --parallel "$(nproc)" --target "${@:2}"
}

# The browser tests' drivers, from npm as platforms/web/package-lock.json pins
# them: installed again only when the lock file has changed since.
browser_test_drivers() {
  cmp -s platforms/web/package-lock.json platforms/web/node_modules/.installed-lock.json && return
  echo "Installing the browser tests' drivers from npm (platforms/web/package-lock.json)"
  step "installing the browser tests' drivers from npm" npm ci --prefix platforms/web --no-audit --no-fund --loglevel=error
  cp platforms/web/package-lock.json platforms/web/node_modules/.installed-lock.json
}

# Runs a build folder's tests, within this machine's processors as the Linux
# build has written them down for CTest (tests/suite); TITLE is printed first,
# and after the run each skipped test with why, as the test said it.
run_tests() {
  local dir=$1 title=$2 status=0
  echo "$title"
  # The declared costs hold the run within the processors; the count of
  # tests only bounds it, the smallest cost being half a processor.
  # Its output is kept for tools/build/test_times.py.
  ctest --test-dir "$dir" --output-on-failure --no-tests=error --resource-spec-file "$PWD/build/processors.json" \
    --parallel $((processors * 2)) --output-log "$dir/Testing/run.log" || status=$?
  skipped_tests "$dir"
  return "$status"
}

# skipped_tests DIR: one line for each test of DIR's last run that was
# skipped, with the reason its output gave ("skipped: …").
skipped_tests() {
  local dir=$1 lines
  lines=$(awk '
    FNR == 1 { file++ }
    file == 1 && /^The following tests did not run:/ { listing = 1; next }
    file == 1 && listing && /\(Skipped\)$/ { sub(/^[[:space:]]*[0-9]+ - /, ""); sub(/ \(Skipped\)$/, ""); skipped[$0] = 1; next }
    file == 1 && listing { listing = 0 }
    file == 2 && /^[0-9]+\/[0-9]+ Test: / { name = $3; output = 0 }
    file == 2 && /^Output:$/ { output = 1 }
    file == 2 && output && (name in skipped) && /skipped: / && !(name in why) { line = $0; sub(/.*skipped: /, "", line); why[name] = line }
    END { for (test in skipped) print "  " test ": " (test in why ? why[test] : "(it gave no reason)") }
  ' "$dir/Testing/run.log" "$dir/Testing/Temporary/LastTest.log" | sort)
  [ -z "$lines" ] || printf 'Skipped, and why:\n%s\n' "$lines"
}
