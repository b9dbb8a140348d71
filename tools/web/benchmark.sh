#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints the web page's figures: the time from the start of a page load to
# Pirrow on screen, against a bare Qt window built and loaded the same way,
# loads of the two interleaved in one run; and the size of the files a visitor
# downloads, compressed. Each load is in a new Chromium with an empty cache.
# usage: tools/web/benchmark.sh [LOADS]   (5 of each unless given)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${DORNAVEY_WEB_BUILD:-$top/build-web}
"$top/tools/install-deps.sh" web-test
site=$("$top/tools/web/build.sh")
. "$top/tools/qt/target.sh" web

# The bare window, on the same page and loader as the toy.
cmake -S "$top/tools/web/hello" -B "$build/hello" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" >/dev/null
cmake --build "$build/hello" --parallel >&2
hello=$build/hello-site
rm -rf "$hello"
cp -r "$site" "$hello"
cp "$build/hello"/dornavey-animation.{js,wasm,data} "$hello/"

exec /usr/bin/python3 "$top/tools/web/benchmark.py" "$site" "$hello" "${1:-5}"
