# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the browser build's scripts. Qt looks for emscripten through
# $EMSDK, laid out as the emsdk installer does; Debian's emscripten is
# elsewhere, so a folder of links points there (platforms/web/qt/emsdk.sh). Debian's
# emscripten finds its node modules through NODE_PATH.
EMSDK=$("$(dirname "${BASH_SOURCE[0]}")/emsdk.sh") || fail "the emscripten folder for Qt could not be made"
export EMSDK NODE_PATH=/usr/share/nodejs
