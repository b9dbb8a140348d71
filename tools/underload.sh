#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command again and again on a few cores kept busy, to show that a test fails
# only when the program is wrong, never because the machine is loaded.
#
#   tools/underload.sh [-n RUNS] [-c CORES] [-l LOOPS] -- COMMAND...
#
# RUNS runs in a row (20), COMMAND and LOOPS busy loops (3 for each core) all pinned
# to the CPU list CORES (unless given, the last two of the cores this script may
# run on, so that under taskset it loads only the caller's cores). Stops at the
# first failure. The busy loops are started and ended by their process ids.
set -euo pipefail
source "$(dirname "$0")/usage.sh"
usage="tools/underload.sh [-n RUNS] [-c CORES] [-l LOOPS] -- COMMAND..."
answer_help "$@"
source "$(dirname "$0")/cores.sh"
runs=20
cores=$(last_cores 2)
loops=
while getopts :n:c:l: option; do
    case $option in
        n) whole_number "$OPTARG" || refuse "RUNS is a whole number, not $OPTARG"; runs=$OPTARG ;;
        c) [[ $OPTARG =~ ^[0-9]+(-[0-9]+)?(,[0-9]+(-[0-9]+)?)*$ ]] || refuse "CORES is a list such as 2,3, not $OPTARG"
           cores=$OPTARG ;;
        l) whole_number "$OPTARG" || refuse "LOOPS is a whole number, not $OPTARG"; loops=$OPTARG ;;
        :) refuse "-$OPTARG wants a value" ;;
        *) refuse "unknown option -$OPTARG" ;;
    esac
done
shift $((OPTIND - 1))
(($# > 0)) || refuse "names no command"
count=$(taskset -c "$cores" nproc)
loops=${loops:-$((3 * count))}

busy=()
log=$(mktemp "${TMPDIR:-/tmp}/underload.XXXXXX")
. "$(dirname "$0")/../tests/support/processes.sh"
stop_busy() {
    stop_processes "${busy[@]}"
    rm -f "$log"
}
trap stop_busy EXIT
trap 'exit 130' INT TERM
for ((i = 0; i < loops; i++)); do
    taskset -c "$cores" bash -c 'while :; do :; done' &
    busy+=($!)
done

echo "$loops busy loops on cores $cores ($count of them); $runs runs of: $*"
started=$SECONDS
for ((run = 1; run <= runs; run++)); do
    begun=$SECONDS
    if ! taskset -c "$cores" "$@" >"$log" 2>&1; then
        cat "$log"
        echo "run $run of $runs FAILED after $((SECONDS - begun)) s"
        exit 1
    fi
    echo "run $run of $runs passed in $((SECONDS - begun)) s"
done
echo "all $runs runs passed in $((SECONDS - started)) s"
