#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The release's time, which every time stamp of the deliverables takes so
# that two builds of one source give the same bytes: the newest entry of
# debian/changelog, in seconds since 1970 (SOURCE_DATE_EPOCH).
set -euo pipefail
dpkg-parsechangelog -l "$(dirname "$0")/../../debian/changelog" -STimestamp
