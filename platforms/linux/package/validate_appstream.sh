#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Validates Zefira's AppStream metadata: a metainfo file, or an installed
# tree (validate-tree), as lintian does. Zefira has no web page, so the
# metadata names no homepage; AppStream 1.0 (Debian 13) warns of that
# (url-homepage-missing), and that one tag is told here as information.
# Earlier versions do not know it, and are asked as they are.
#   platforms/linux/package/validate_appstream.sh validate|validate-tree PATH
set -euo pipefail
override=(--override=url-homepage-missing=info)
if [[ "$(appstreamcli --version)" =~ version:\ 0\. ]]; then
  override=()
fi
appstreamcli "$1" --no-net "${override[@]}" "$2"
