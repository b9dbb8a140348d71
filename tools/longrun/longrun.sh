#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds dornavey-longrun and runs it twice: 10000 runs of each character's animation,
# printing the resident memory before and after, then a shorter run under valgrind's
# memcheck, which must find no error and no leak of the program's own.
#
#   tools/longrun/longrun.sh [RUNS [MEMCHECK_RUNS]]    10000 and 200 unless given
#
# DORNAVEY_LONGRUN_BUILD names the build folder (build-longrun in the source tree).
set -euo pipefail
source "$(dirname "$0")/../usage.sh"
usage="tools/longrun/longrun.sh [RUNS [MEMCHECK_RUNS]]"
answer_help "$@"
(($# <= 2)) || refuse "takes two numbers of runs at most"
for argument; do
    whole_number "$argument" || refuse "runs are whole numbers, not $argument"
done
top=$(cd "$(dirname "$0")/../.." && pwd)
build="${DORNAVEY_LONGRUN_BUILD:-$top/build-longrun}"
runs="${1:-10000}"
memcheck_runs="${2:-200}"

"$top/tools/install-deps.sh" test
cmake -S "$top" --preset linux -B "$build" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target dornavey-longrun >/dev/null
longrun="$build/longrun/dornavey-longrun"

echo "== $runs runs of each character"
"$longrun" "$runs"

echo "== memcheck, $memcheck_runs runs of each character"
log=$(mktemp "${TMPDIR:-/tmp}/dornavey-memcheck.XXXXXX")
trap 'rm -f "$log"' EXIT
status=0
valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect \
    --errors-for-leak-kinds=definite,indirect --error-exitcode=3 --num-callers=40 \
    --suppressions="$top/tools/longrun/valgrind.supp" --log-file="$log" \
    "$longrun" "$memcheck_runs" >/dev/null || status=$?
grep -E "ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|suppressed:" "$log" \
    | sed 's/^==[0-9]*== *//'
if ((status != 0)); then
    cat "$log" >&2
    exit "$status"
fi
