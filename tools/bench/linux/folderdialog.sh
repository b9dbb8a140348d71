#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints how the folder dialog fares in folders that are huge, slow or busy: the CPU
# and peak memory of the start up to two seconds after the dialog shows, the time
# from a click on OK to the answer, and the CPU the program takes while the dialog
# waits, beside the same figures in an empty folder.
#
#   tools/bench/linux/folderdialog.sh [PROGRAM]    a Release build of the program unless given
#
# Run as root, so that /proc/kmsg is readable and its read never returns. The end-to-end
# tests' helpers start the X server and the program, and stop them again.
set -euo pipefail
source "$(dirname "$0")/../../usage.sh"
usage="tools/bench/linux/folderdialog.sh [PROGRAM]"
answer_help "$@"
(($# <= 1)) || refuse "takes one program at most"
(($# == 0)) || [[ $1 != -* && -x $1 && -f $1 ]] || refuse "$1 is no program to run"
top=$(cd "$(dirname "$0")/../../.." && pwd)
program=${1:-}
if [[ -z $program ]]; then
    build=$top/build-bench
    cmake -S "$top" --preset release -B "$build" >/dev/null
    cmake --build "$build" --parallel "$(nproc)" --target dornavey-animation >/dev/null
    program=$build/bin/dornavey-animation
fi
# Its folders lie away from the busy /tmp, whose every change the dialog would follow.
export TMPDIR=${TMPDIR:-/var/tmp}
source "$top/tests/e2e/lib.sh" "$program"

idle_seconds=5
ok_answers=3
ticks_per_second=$(getconf CLK_TCK)

cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$app_pid/stat"
}

# ok_ms DIALOG: from the click on OK to the message box, in milliseconds.
ok_ms() {
    local start box
    start=$(now_ms)
    click_ok "$1"
    until box=$(window_visible "Dornavey Animation"); do
        (($(now_ms) - start < 20000)) || { echo never; return; }
        sleep 0.01
    done
    echo $(($(now_ms) - start))
    send_keys "$(head -n1 <<<"$box")" Return
    poll 10 window_hidden "Dornavey Animation" || fail "the message box stayed"
}

# measure NAME FOLDER: one row of the table, the program started in FOLDER.
measure() {
    local name=$1 folder=$2 dialog before answers=() i start_cpu peak
    start_program "$work/alone/$(basename "$program")" "$folder"
    dialog=$(wait_window "Can't Find Media Files!" 60)
    # What the start-up costs is no part of the idle figure.
    sleep 2
    before=$(cpu_ticks)
    start_cpu=$((before * 1000 / ticks_per_second))
    peak=$(awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$app_pid/status")
    sleep "$idle_seconds"
    idle=$((($(cpu_ticks) - before) * 100 / (ticks_per_second * idle_seconds)))
    for ((i = 0; i < ok_answers; i++)); do
        answers+=("$(ok_ms "$dialog")")
        [[ ${answers[i]} != never ]] || break
    done
    printf '%-34s %16s %14s %14s %16s\n' "$name" "$start_cpu" "$peak" \
        "$(tr ' ' / <<<"${answers[*]}")" "$idle%"
    stop_pid "$app_pid"
    app_pid=
}

start_x
mkdir "$work/alone" "$work/empty" "$work/kmsg" "$work/files" "$work/folders" \
    "$work/busy" "$work/busy/start"
cp "$program" "$work/alone/"
ln -s /proc/kmsg "$work/kmsg/kmsg"
(cd "$work/files" && seq -f 'file%05g' 20000 | xargs touch)
(cd "$work/folders" && seq -f 'folder%05g' 20000 | xargs mkdir)
mkdir "$work/many"
(cd "$work/many" && seq -f 'folder%06g' 100000 | xargs mkdir)

printf '%-34s %16s %14s %14s %16s\n' "start folder" "start CPU (ms)" "peak (MiB)" \
    "OK answer (ms)" "idle CPU (core)"
measure "empty (reference)" "$work/empty"
measure "/proc" /proc
measure "link to /proc/kmsg" "$work/kmsg"
measure "20000 files" "$work/files"
measure "20000 subfolders" "$work/folders"
measure "100000 subfolders" "$work/many"
# 20 changes a second in the folder above the start folder.
(
    while kill -0 $$ 2>/dev/null; do
        touch "$work/busy/churn" && sleep 0.05 && rm -f "$work/busy/churn" && sleep 0.05
    done
) &
helper_pids+=($!)
measure "20 changes/s in the parent folder" "$work/busy/start"
echo "targets: every OK answer within 1000 ms, idle CPU under 10% of a core"
