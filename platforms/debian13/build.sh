#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Linux build's whole test command again, from Debian 13's packages, in
# the Debian 13 root (root.sh), as a new Debian 13 machine would run it: its
# build is that run, with the processors this command was given. A Debian 13
# machine has no need of it. Stages named run alone (tools/build/build_steps.sh).
#   platforms/debian13/build.sh [--check] [--build]
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=../../tools/build/build_steps.sh
. tools/build/build_steps.sh test "$@"

if stage check; then
  if [ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" = trixie ]; then
    echo "this machine is Debian 13: its own test command is Debian 13's"
    exit 1
  fi
  platforms/debian13/root.sh >/dev/null 2>&1 ||
    { echo "there is no Debian 13 root yet; platforms/debian13/root.sh make makes it once (about a minute, 400 MB)"; exit 1; }
  exit 0
fi
if stage build; then
  ZEFIRA_PROCESSORS=$jobs platforms/debian13/root.sh test
fi
