# SPDX-License-Identifier: GPL-3.0-or-later
# Under the sanitizers the first report ends the process with a failure, and
# so does any leak. They keep freed memory aside, so the long use, which
# watches the heap, runs in the plain build only.
list(APPEND test_environment
  "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:exitcode=23"
  "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
set(skipped_tests tst_long_use)
