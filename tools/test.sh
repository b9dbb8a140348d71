#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test: the unit
# tests offscreen, the sound tests on servers they start, the end-to-end tests in Xvfb.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${DORNAVEY_TEST_BUILD:-$top/build-test}"
"$top/tools/install-deps.sh" test
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
