# SPDX-License-Identifier: GPL-3.0-or-later
# Under the emulator each event costs ten to forty times as much: a fifth of
# the random use, less of the long use, and half or a quarter of the scenes'
# runs.
set(tst_random_use_environment ZEFIRA_RANDOM_EVENTS=20000)
set(tst_long_use_environment ZEFIRA_LONG_RUNS=60 ZEFIRA_LONG_TRIPS=200)
set(tst_run_scene_environment ZEFIRA_SCENE_RUNS=20 ZEFIRA_SAME_RUNS=100)
