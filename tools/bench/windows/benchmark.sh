#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints the Windows program's figures, taken under Wine in an Xvfb of its own:
# start to first paint and peak memory against a bare Qt window built the same
# way, in interleaved runs; the cue onset at a PulseAudio null sink of its own
# against winmm alone (cueonset.py beside it), with the frame periods around
# a session's first cue; and the sizes of what a Windows user downloads.
#
#   tools/bench/windows/benchmark.sh [RUNS]    RUNS rounds and cue sessions, 11 unless given
#
# With DORNAVEY_BARE_CUE_FROM_MEMORY set, the bare cue plays from memory (SND_MEMORY).
# DORNAVEY_WINDOWS_BENCH_BUILD names the build folder (build-windows-bench in the source
# tree), a folder of its own, as the benchmarks' programs are built only here.
set -euo pipefail
source "$(dirname "$0")/../../usage.sh"
usage="tools/bench/windows/benchmark.sh [RUNS]"
answer_help "$@"
(($# <= 1)) || refuse "takes one number of runs at most"
(($# == 0)) || whole_number "$1" || refuse "RUNS is a whole number, not $1"
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../../.." && pwd)
build=${DORNAVEY_WINDOWS_BENCH_BUILD:-$top/build-windows-bench}
runs=${1:-11}

"$top/tools/install-deps.sh" windows-test
"$top/tools/install-deps.sh" test
DORNAVEY_WINDOWS_BUILD=$build "$top/tools/windows/build.sh" -DDORNAVEY_BENCHMARKS=ON >/dev/null
# The clock that watches the windows from outside is a Linux program.
host=$build/host-bench
cmake -S "$top" --preset bench -B "$host" -G Ninja >/dev/null
cmake --build "$host" --parallel --target dornavey-bench-firstpaint >/dev/null
firstpaint=$host/bench/dornavey-bench-firstpaint
program=$build/dornavey-animation/dornavey-animation.exe
bare=$build/bench/dornavey-bench-barewindow.exe

run=$(mktemp -d "${TMPDIR:-/tmp}/dornavey-winbench.XXXXXX")
xvfb_pid=
pulse=
export WINEPREFIX=$run/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" HOME=$run/home LANG=C.UTF-8
finish() {
    wineserver -k 2>/dev/null || true
    if [[ -n $pulse ]]; then
        kill "$pulse" 2>/dev/null || true
        wait "$pulse" 2>/dev/null || true
    fi
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$run"
}
trap finish EXIT
trap 'exit 130' INT TERM
mkdir -p "$HOME"

source "$top/tests/support/xvfb.sh"
start_xvfb "$run" -screen 0 1280x1024x24 -dpi 96 || { echo "Xvfb did not start" >&2; exit 1; }
wineboot --init >"$run/wineboot.log" 2>&1

median() { sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# Columns: mapped, painted, CPU time, peak, wait for a CPU for the bare window (1-5) and the
# program (6-10).
# A first start of each, not counted, brings up Wine's own services and windows,
# which would be taken for the measured one, and warms the file cache.
bare_start() { "$firstpaint" --settle 500 -- wine "$bare"; }
program_start() {
    (cd "$(dirname "$program")" && "$firstpaint" --settle 500 \
        --picture "$build/bin/media/pirrow3.bmp" -- wine "$program")
}
bare_start >/dev/null 2>&1 || true
program_start >/dev/null 2>&1 || true
rows=$run/rows
for ((i = 0; i < runs; i++)); do
    echo "$(bare_start) $(program_start)" >>"$rows"
done
# The cues, once the start-up is measured: Wine plays through PulseAudio only when told to.
"$top/tests/support/pulseserver.sh" "$run/pulse" cue 2>"$run/pulse.log" &
pulse=$!
for ((i = 0; i < 200; i++)); do
    grep -q 'Daemon startup complete' "$run/pulse.log" && break
    sleep 0.05
done
grep -q 'Daemon startup complete' "$run/pulse.log" || { echo "PulseAudio did not start" >&2; exit 1; }
export PULSE_SERVER=unix:$run/pulse/native
wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d pulse /f >>"$run/wineboot.log" 2>&1
wineserver -k 2>/dev/null || true
wineserver -w
cues=$(/usr/bin/python3 "$here/cueonset.py" cue.monitor "$build/bench/dornavey-bench-wincue.exe" \
    "$build/bench/dornavey-bench-barecue.exe" "$(winepath -w "$build/bench/media/pirrow.wav" 2>/dev/null)" "$runs" 4 \
    ${DORNAVEY_BARE_CUE_FROM_MEMORY:+--memory})

column() { awk "{ print $1 }" "$rows" | median; }
size() { awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%.2f MB", b / 1e6 }'; }

printf 'Windows program under Wine %s, median of %d interleaved runs\n' "$(wine --version)" "$runs"
printf 'Start to first paint, Pirrow at rest\t%.0f ms\tbare Qt window %.0f ms\tratio %.2f\n' \
    "$(column '$7')" "$(column '$2')" "$(column '$7 / $2')"
printf 'Peak memory (VmHWM of the Wine process)\t%.1f MiB\tbare Qt window %.1f MiB\tratio %.2f\n' \
    "$(column '$9 / 1024')" "$(column '$4 / 1024')" "$(column '$9 / $4')"
printf '%s\n' "$cues"
printf 'Zip to download\t%s\n' "$(size "$build/dornavey-animation-2.1-windows-x86_64.zip")"
for installer in "$build"/*setup*.exe; do
    [[ -e $installer ]] && printf 'Installer\t%s\t%s\n' "$(basename "$installer")" "$(size "$installer")"
done
