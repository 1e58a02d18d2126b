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
  # Its output is kept for tools/build/test_times.py, which says after
  # the run what each platform's tiers cost.
  ctest --test-dir "$dir" --output-on-failure --no-tests=error --resource-spec-file "$PWD/build/processors.json" \
    --parallel $((processors * 2)) --output-log "$dir/Testing/run.log" --output-junit Testing/run.xml || status=$?
  skipped_tests "$dir"
  # What the run's tiers cost, on this machine, for the Linux build's run.
  if [ "$dir" = build ] && command -v python3 >/dev/null; then
    tools/build/test_times.py build || true
  fi
  return "$status"
}

# skipped_tests DIR: one line for each test of DIR's last run that was
# skipped, with the reason its output gave ("skipped: …"), from CTest's
# record of the run.
skipped_tests() {
  local lines
  lines=$(awk '
    /<testcase / { name = $0; sub(/.*<testcase name="/, "", name); sub(/".*/, "", name); skipped = / status="notrun"/; why = "" }
    skipped && why == "" && /skipped: / { why = $0; sub(/.*skipped: /, "", why); sub(/<\/system-out>.*/, "", why) }
    skipped && /<\/testcase>/ {
      if (why == "") why = "(it gave no reason)"
      gsub(/&quot;/, "\"", why); gsub(/&apos;/, "\047", why); gsub(/&lt;/, "<", why); gsub(/&gt;/, ">", why); gsub(/&amp;/, "\\&", why)
      print "  " name ": " why
      skipped = 0
    }
  ' "$1/Testing/run.xml" | sort)
  [ -z "$lines" ] || printf 'Skipped, and why:\n%s\n' "$lines"
}
