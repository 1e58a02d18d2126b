# SPDX-License-Identifier: GPL-3.0-or-later
# In the page each event costs ten to forty times as much: a fifth of the
# random use.
set(tst_random_use_environment ZEFIRA_RANDOM_EVENTS=20000)
