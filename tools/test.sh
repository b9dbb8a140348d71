#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tools/test.sh [--linux] [-DNAME=VALUE...]
# Checks that the scripts of tools/ take their arguments as they say, installs
# what is missing, builds everything, and runs every test the project has, the
# cheap ones first, so that a fault shows early: the Linux build's
# tests (the unit tests offscreen, the sound tests on servers they start, the
# end-to-end tests in Xvfb); Qt's source fetched in a fresh Debian 12 root; the
# tests' sound servers installed beside a desktop's own, in fresh Debian 12 roots; the
# Debian package, tried in fresh Debian 12 and 13 roots; the program and its unit
# tests built and run in a fresh Debian 13 root; every test again, built with
# AddressSanitizer and UndefinedBehaviorSanitizer; the fuzzers; the web page in
# Chromium; the Windows program under Wine; and last, what the Qt builds print
# and the licences that the Windows program and the web page carry.
# With --linux it stops after the Linux build's tests, the sound servers, the
# package, the Debian 13 build and the sanitizers. CMake options go to the two Linux builds.
set -euo pipefail
source "$(dirname "$0")/usage.sh"
usage="tools/test.sh [--linux] [-DNAME=VALUE...]"
answer_help "$@"
for argument; do
    [[ $argument == -D?* || $argument == -U?* ]] || [[ $argument == --linux && $argument == "$1" ]] \
        || refuse "unknown argument $argument"
done
top=$(cd "$(dirname "$0")/.." && pwd)
build="${DORNAVEY_TEST_BUILD:-$top/build-test}"
sanitize_build="${DORNAVEY_SANITIZE_BUILD:-$build-sanitize}"
linux_only=false
if [[ ${1:-} == --linux ]]; then
    linux_only=true
    shift
fi
# The cheapest check of all, and one that needs nothing installed.
"$top/tests/tools/arguments.sh"
"$top/tools/install-deps.sh" test

run_tests() {
    local preset=$1 dir=$2
    shift 2
    cmake -S "$top" --preset "$preset" -B "$dir" "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
    (cd "$dir" && ctest --output-on-failure --parallel "$(nproc)" --timeout 300)
}

run_tests linux "$build" "$@"
$linux_only || "$top/tests/tools/fetch-source.sh"
"$top/tests/tools/soundservers.sh"
"$top/tools/test-deb.sh"
"$top/tools/test-debian13.sh"

(
    # Stricter than the defaults, and every report with the stack that led to it.
    export ASAN_OPTIONS="check_initialization_order=1:strict_string_checks=1"
    export UBSAN_OPTIONS="print_stacktrace=1"
    # A quarter of the random session's events: the same paths, in a third of the time.
    export DORNAVEY_RANDOM_EVENTS=6250
    run_tests sanitize "$sanitize_build" "$@"
)
$linux_only && exit 0

"$top/tools/fuzz.sh"
if [[ $(. /etc/os-release && echo "${VERSION_ID:-}") == 13 ]]; then
    echo "Not tried on Debian 13: the web page and the Windows program, which are built on Debian 12."
    exit 0
fi
# Each builds its Qt once per machine, which on a new machine is most of the run.
"$top/tools/test-web.sh"
"$top/tools/test-windows.sh"
"$top/tests/tools/results.sh"
"$top/tests/tools/licences.sh"
