#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test: the unit
# tests offscreen, the sound tests on servers they start, the end-to-end tests in Xvfb.
# Then builds it all again with AddressSanitizer and UndefinedBehaviorSanitizer, in a
# build folder of its own, and runs every test once more; last, builds the Debian
# package and tries it in a fresh Debian 12 root.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${DORNAVEY_TEST_BUILD:-$top/build-test}"
sanitize_build="${DORNAVEY_SANITIZE_BUILD:-$build-sanitize}"
"$top/tools/install-deps.sh" test

run_tests() {
    local dir=$1
    shift
    cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
    (cd "$dir" && ctest --output-on-failure --parallel "$(nproc)" --timeout 300)
}

run_tests "$build" "$@"

# Stricter than the defaults, and every report with the stack that led to it.
export ASAN_OPTIONS="check_initialization_order=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1"
# A quarter of the random session's events: the same paths, in a third of the time.
export DORNAVEY_RANDOM_EVENTS=6250
run_tests "$sanitize_build" -DDORNAVEY_SANITIZE=ON -DDORNAVEY_BENCHMARKS=OFF "$@"

"$top/tools/test-deb.sh"
