#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets (tests/fuzz/) with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of their own, and runs each for SECONDS
# (60 unless given), starting from the test corpus's files and the inputs of earlier
# runs. Prints, per target, its executions per second and the coverage it reached;
# exits non-zero when any target found a crash, a leak, a hang or a runaway allocation,
# whose input is saved in the build folder's findings/ (make it a named case of the
# test corpus).
set -euo pipefail
source "$(dirname "$0")/usage.sh"
usage="tools/fuzz.sh [SECONDS]"
answer_help "$@"
(($# <= 1)) || refuse "takes one number of seconds at most"
(($# == 0)) || whole_number "$1" || refuse "SECONDS is a whole number, not $1"
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [SECONDS]" >&2; exit 2; }
build="${DORNAVEY_FUZZ_BUILD:-$top/build-fuzz}"
"$top/tools/install-deps.sh" fuzz

{
    cmake -S "$top" --preset fuzz -B "$build"
    cmake --build "$build" --parallel "$(nproc)" --target fuzzers
} >&2

found=0
mkdir -p "$build/findings"
for seeds_file in "$build"/fuzzers/*.seeds; do
    name=$(basename "$seeds_file" .seeds)
    seeds="$build/seeds/$name"
    corpus="$build/corpus/$name"
    rm -rf "$seeds"
    mkdir -p "$corpus"
    "$build/fuzzers/fuzzseeds" "$(<"$seeds_file")" "$seeds" 2>/dev/null
    log="$build/findings/$name.log"
    status=0
    # A hang of 20 s is a finding, as is a single allocation past libFuzzer's limit; the
    # loader may rightly take 256 MiB for one picture.
    (cd "$build/findings" && timeout $((seconds + 120)) "$build/fuzzers/$name" \
        -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$build/findings/$name-" "$corpus" "$seeds") >"$log" 2>&1 || status=$?
    execs=$(sed -n 's/^stat::average_exec_per_sec:[[:space:]]*//p' "$log")
    coverage=$(grep -E '^#[0-9]+' "$log" | grep -o 'cov: [0-9]\+ ft: [0-9]\+' | tail -n 1)
    units=$(sed -n 's/^stat::number_of_executed_units:[[:space:]]*//p' "$log")
    echo "$name: ${units:-?} inputs in ${seconds} s, ${execs:-?} executions/s, ${coverage:-no coverage}, $(find "$corpus" -type f | wc -l) inputs kept"
    if ((status != 0)); then
        found=1
        echo "$name FOUND A FAULT (status $status): $(grep -m1 -E 'ERROR|SUMMARY|runtime error' "$log" || true)"
        ls "$build/findings/$name-"* 2>/dev/null | sed 's/^/  input saved: /'
        echo "  log: $log"
    fi
done
exit "$found"
