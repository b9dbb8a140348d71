#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program and its benchmark in Release mode and runs the benchmark, which
# prints one table: every speed, memory and idle figure beside its reference and target
# (benchmark.cpp beside it). Exits non-zero when a figure misses its target.
#
#   tools/bench/linux/benchmark.sh [RUNS]    RUNS animation runs per interval, 30 unless given
#
# DORNAVEY_BENCH_BUILD names the build folder (build-bench in the source tree).
set -euo pipefail
source "$(dirname "$0")/../../usage.sh"
usage="tools/bench/linux/benchmark.sh [RUNS]"
answer_help "$@"
(($# <= 1)) || refuse "takes one number of runs at most"
(($# == 0)) || whole_number "$1" || refuse "RUNS is a whole number, not $1"
top=$(cd "$(dirname "$0")/../../.." && pwd)
build="${DORNAVEY_BENCH_BUILD:-$top/build-bench}"

"$top/tools/install-deps.sh" test
mkdir -p "$build"
log="$build/benchmark-build.log"
{ cmake -S "$top" --preset bench -B "$build" && cmake --build "$build" --parallel "$(nproc)"; } >"$log" 2>&1 \
    || { cat "$log" >&2; exit 1; }
[[ -x "$build/bench/dornavey-bench-firstpaint" ]] || { echo "xcb-damage is missing" >&2; exit 1; }
exec "$build/bench/dornavey-bench" "$@"
