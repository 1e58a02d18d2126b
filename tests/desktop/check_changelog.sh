#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The newest entry of debian/changelog is the release that the top
# CMakeLists.txt names: the same version, on the same day.
#   tests/desktop/check_changelog.sh CHANGELOG VERSION DATE
set -euo pipefail
changelog=$1 version=$2 date=$3
entry_version=$(dpkg-parsechangelog -l "$changelog" -S Version)
entry_date=$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)
[ "$entry_version" = "$version" ] || { echo "debian/changelog is at $entry_version, CMakeLists.txt at $version"; exit 1; }
[ "$entry_date" = "$date" ] || { echo "debian/changelog's $entry_version is of $entry_date, CMakeLists.txt says $date"; exit 1; }
echo "debian/changelog: $entry_version of $entry_date"
