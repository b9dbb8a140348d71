#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints the web page's figures: the time from the start of a page load to
# Pirrow on screen, against a bare Qt window built and loaded the same way and
# against the page as built at a reference commit (DORNAVEY_WEB_REFERENCE,
# 11f3469 unless set: the last page compiled for speed rather than size), loads
# of the three interleaved in one run; the main thread's time for a run of
# Pirrow's animation, the toy against the reference; whether the two show the
# same pixels; and the size of the files a visitor downloads, compressed. Each
# load is in a new Chromium with an empty cache.
# usage: tools/bench/web/benchmark.sh [LOADS]   (5 of each unless given)
set -euo pipefail
source "$(dirname "$0")/../../usage.sh"
usage="tools/bench/web/benchmark.sh [LOADS]"
answer_help "$@"
(($# <= 1)) || refuse "takes one number of loads at most"
(($# == 0)) || whole_number "$1" || refuse "LOADS is a whole number, not $1"
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../../.." && pwd)
build=${DORNAVEY_WEB_BUILD:-$top/build-web}
"$top/tools/install-deps.sh" web-test
site=$("$top/tools/web/build.sh")
. "$top/tools/qt/target.sh" web

# The bare window, on the same page and loader as the toy.
cmake -S "$here/barepage" -B "$build/barepage" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" >/dev/null
cmake --build "$build/barepage" --parallel >&2
bare=$build/barepage-site
rm -rf "$bare"
cp -r "$site" "$bare"
cp "$build/barepage"/dornavey-animation.{js,wasm,data} "$bare/"

# The reference, from the commit's own files and scripts, in a build folder of its own.
reference_source=$build/reference-source
rm -rf "$reference_source"
mkdir -p "$reference_source"
git -C "$top" archive "${DORNAVEY_WEB_REFERENCE:-11f3469}" | tar -x -C "$reference_source"
reference=$(DORNAVEY_WEB_BUILD=$build/reference "$reference_source/tools/web/build.sh")

exec /usr/bin/python3 "$here/benchmark.py" "$site" "$bare" "$reference" "${1:-5}"
