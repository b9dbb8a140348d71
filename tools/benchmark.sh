#!/usr/bin/env bash
# Builds the program in Release mode and prints one table: every speed, memory and
# idle figure beside its reference and target. Starts the X server, session bus and
# sound server it needs, and stops them again by process id, also when it fails.
#
#   tools/benchmark.sh [RUNS]    RUNS animation runs per interval, 30 unless given
#
# DORNAVEY_BENCH_BUILD names the build folder (build-bench in the source tree).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${DORNAVEY_BENCH_BUILD:-$top/build-bench}"
runs="${1:-30}"
startup_runs=21
onset_runs=20
cost_ticks=20

"$top/tools/install-deps.sh" test
mkdir -p "$build"
build_log="$build/benchmark-build.log"
{ cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DDORNAVEY_BENCHMARKS=ON && cmake --build "$build" --parallel "$(nproc)"; } >"$build_log" 2>&1 \
    || { cat "$build_log" >&2; exit 1; }
program="$build/bin/dornavey-animation"
bench="$build/bench"
rest_picture="$build/bin/media/pirrow3.bmp"
[[ -x "$bench/dornavey-bench-firstpaint" ]] || { echo "xcb-damage is missing" >&2; exit 1; }

run=$(mktemp -d "${TMPDIR:-/tmp}/dornavey-bench.XXXXXX")
servers=()
stop_servers() {
    local pid
    for pid in "${servers[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$run"
}
trap stop_servers EXIT
trap 'exit 130' INT TERM

wait_for() { # SECONDS WHAT COMMAND...: retries COMMAND until it succeeds
    local tries=$(($1 * 20)) what=$2
    shift 2
    until "$@" >/dev/null 2>&1; do
        ((--tries > 0)) || { echo "$what did not start" >&2; exit 1; }
        sleep 0.05
    done
}

start_servers() {
    # The program starts in a home of its own, as from a desktop launcher. Its folder
    # dialog, built at start-up, lists and watches the home and the folders above it,
    # so the home lies where nothing changes while the figures are taken: not below
    # the busy temporary folder, where this script keeps its own files.
    rm -rf "$build/bench-home"
    mkdir -m 700 "$build/bench-home" "$run/pulse"
    export HOME="$build/bench-home" XDG_RUNTIME_DIR="$run"
    unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS

    Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset \
        3>"$run/display" >"$run/xvfb.log" 2>&1 &
    servers+=($!)
    wait_for 10 Xvfb test -s "$run/display"
    export DISPLAY=":$(<"$run/display")" QT_QPA_PLATFORM=xcb

    dbus-daemon --session --nofork --address="unix:path=$run/bus" >"$run/dbus.log" 2>&1 &
    servers+=($!)
    wait_for 10 "the session bus" test -S "$run/bus"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$run/bus"

    printf 'autospawn = no\n' >"$run/client.conf"
    export PULSE_CLIENTCONFIG="$run/client.conf" PULSE_RUNTIME_PATH="$run/pulse" \
        PULSE_STATE_PATH="$run/pulse" PULSE_SERVER="unix:$run/pulse/native"
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --realtime=no \
        --high-priority=no --log-target=stderr \
        --load="module-native-protocol-unix socket=$run/pulse/native auth-anonymous=1" \
        --load="module-null-sink sink_name=dornavey_bench rate=44100 channels=2" \
        >"$run/pulse.log" 2>&1 &
    servers+=($!)
    wait_for 10 PulseAudio pactl info
}

rows="$run/rows"
: >"$rows"
row() { # FIGURE VALUE REFERENCE RATIO TARGET MEETS
    local IFS=$'\t'
    echo "$*" >>"$rows"
}
note() { echo "# $*" >>"$rows"; }
calc() { awk "BEGIN { print $* }"; }
median() { sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
verdict() { awk "BEGIN { print ($*) ? \"yes\" : \"NO\" }"; }

animation() {
    (cd "$HOME" && "$bench/dornavey-bench-animation" "$runs") >>"$rows"
}

# Each program is timed from outside, from its spawning to the X server's first
# drawing into its window: for the program, the first that shows the rest picture.
# Beside the empty window, a bare window with one label shows what fonts and text
# cost by themselves.
startup_and_memory() {
    local i out="$run/startup" prompt="Click on Pirrow!"
    : >"$out"
    for ((i = 0; i <= startup_runs; i++)); do
        local bare labelled main
        bare=$(cd "$HOME" && "$bench/dornavey-bench-firstpaint" --settle 500 \
            -- "$bench/dornavey-bench-barewindow")
        labelled=$(cd "$HOME" && "$bench/dornavey-bench-firstpaint" --settle 500 \
            -- "$bench/dornavey-bench-barewindow" "$prompt")
        main=$(cd "$HOME" && "$bench/dornavey-bench-firstpaint" --settle 500 \
            --picture "$rest_picture" -- "$program")
        # The first round only warms the file cache.
        if ((i > 0)); then echo "$bare $labelled $main" >>"$out"; fi
    done
    # Columns: mapped, painted, peak for the bare window (1-3), the labelled one
    # (4-6) and the program (7-9).
    startup_median() { awk "{ print $1 }" "$out" | median; }
    local bare_paint main_paint ratio label_ratio bare_peak main_peak peak_ratio
    bare_paint=$(startup_median '$2')
    main_paint=$(startup_median '$8')
    ratio=$(startup_median '$8 / $2')
    label_ratio=$(calc "sprintf(\"%.3f\", $(startup_median '$8 / $5'))")
    row "Start to first paint, Pirrow at rest, median of $startup_runs" \
        "$(calc "sprintf(\"%.1f ms\", $main_paint)")" \
        "$(calc "sprintf(\"bare window %.1f ms\", $bare_paint)")" \
        "$(calc "sprintf(\"%.3f\", $ratio)")" "<= 1.10" "$(verdict "$ratio <= 1.10")"
    note "Start-up: window mapped after $(calc "sprintf(\"%.1f\", $(startup_median '$7'))") ms" \
        "(bare window $(calc "sprintf(\"%.1f\", $(startup_median '$1'))") ms);" \
        "the ratio is the median of the interleaved runs' ratios. A bare window with one" \
        "label paints after $(calc "sprintf(\"%.1f\", $(startup_median '$5'))") ms: the program" \
        "takes $label_ratio times that"

    bare_peak=$(startup_median '$3')
    main_peak=$(startup_median '$9')
    peak_ratio=$(calc "$main_peak / $bare_peak")
    row "Peak memory at rest (VmHWM), median" "$(calc "sprintf(\"%.1f MiB\", $main_peak / 1024)")" \
        "$(calc "sprintf(\"bare window %.1f MiB\", $bare_peak / 1024)")" \
        "$(calc "sprintf(\"%.3f\", $peak_ratio)")" "<= 1.10" "$(verdict "$peak_ratio <= 1.10")"
    note "Peak memory: a bare window with one label peaks at" \
        "$(calc "sprintf(\"%.1f MiB\", $(startup_median '$6') / 1024)"): the program takes" \
        "$(calc "sprintf(\"%.3f\", $main_peak / $(startup_median '$6'))") times that"
}

# CPU ticks (utime + stime) and context switches summed over every thread; the
# threads that woke are named in a note.
sample() { # PID NAME -> "TICKS SWITCHES", and each thread's switches in threads.NAME
    local stat task switches=0 n
    stat=$(<"/proc/$1/stat")
    read -ra fields <<<"${stat##*) }"
    : >"$run/threads.$2"
    for task in /proc/"$1"/task/*; do
        n=$(awk '/^(non)?voluntary_ctxt_switches/ { s += $2 } END { print s }' "$task/status")
        switches=$((switches + n))
        printf '%s\t%s\t%s\n' "${task##*/}" "$(<"$task/comm")" "$n" >>"$run/threads.$2"
    done
    echo "$((fields[11] + fields[12])) $switches"
}

woken() { # BEFORE AFTER: the threads whose switches grew, with how many
    awk -F'\t' 'NR == FNR { before[$1] = $3; next }
        $3 != before[$1] { printf "%s%s +%d", sep, $2, $3 - before[$1]; sep = ", " }' \
        "$run/threads.$1" "$run/threads.$2"
}

idle_over_10s() { # PID LABEL
    rm -f "$run/threads.a" "$run/threads.b"
    local a b ticks switches
    a=($(sample "$1" a))
    sleep 10
    b=($(sample "$1" b))
    ticks=$((b[0] - a[0]))
    switches=$((b[1] - a[1]))
    row "$2: CPU ticks over 10 s" "$ticks" "0" "-" "0" "$(verdict "$ticks == 0")"
    row "$2: wake-ups over 10 s" "$switches" "0" "-" "0" "$(verdict "$switches == 0")"
    ((switches == 0)) || note "$2: woken threads: $(woken a b)"
}

sink_inputs() { pactl list short sink-inputs | wc -l; }
playing() { (($(sink_inputs) > 0)); }

idle_cost() {
    (cd "$HOME" && exec "$program") &
    local pid=$! window
    servers+=("$pid")
    window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" | head -1)
    sleep 2
    idle_over_10s "$pid" "Idle at rest"

    # The middle of the picture box, below any menu bar between 15 and 40 pixels high.
    xdotool mousemove --window "$window" 52 115 click 1
    wait_for 5 "Pirrow's cue" playing
    local cue_length
    cue_length=$(soxi -D "$build/bin/media/pirrow.wav")
    sleep "$(calc "$cue_length + 5")"
    local open
    open=$(sink_inputs)
    idle_over_10s "$pid" "Idle from 5 s after a cue"
    note "After the cue: $open sound streams open when the 10 s began (the player closes its device 3 s after a cue)"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    unset 'servers[-1]'
}

# Instructions inside one measured function per callgrind run, over cost_ticks calls.
instructions() { # FUNCTION
    (cd "$HOME" && valgrind --tool=callgrind --collect-atstart=no --toggle-collect="*$1*" \
        --callgrind-out-file="$run/callgrind.$1" "$bench/dornavey-bench-tickcost" "$cost_ticks") \
        >/dev/null 2>&1
    awk -v n="$cost_ticks" '/^totals:/ { print $2 / n }' "$run/callgrind.$1"
}

tick_cost() {
    local tick bare ratio
    tick=$(instructions measuredTick)
    bare=$(instructions measuredBareLoad)
    ratio=$(calc "$tick / $bare")
    row "Tick handler, instructions per frame" "$(calc "sprintf(\"%.0f\", $tick)")" \
        "$(calc "sprintf(\"bare load %.0f\", $bare)")" "$(calc "sprintf(\"%.3f\", $ratio)")" \
        "<= 1.2" "$(verdict "$ratio <= 1.2")"
}

cue_onset() {
    (cd "$HOME" && "$bench/dornavey-bench-cueonset" dornavey_bench.monitor "$onset_runs") >>"$rows"
}

print_table() {
    awk -F'\t' '
        /^# / { notes[++n] = substr($0, 3); next }
        { rows[++r] = $0; for (c = 1; c <= NF; c++) if (length($c) > w[c]) w[c] = length($c) }
        END {
            split("Figure\tValue\tReference\tRatio\tTarget\tMeets", head, "\t")
            for (c = 1; c <= 6; c++) if (length(head[c]) > w[c]) w[c] = length(head[c])
            line(head); rule()
            for (i = 1; i <= r; i++) { split(rows[i], cells, "\t"); line(cells) }
            if (n) print ""
            for (i = 1; i <= n; i++) print "- " notes[i]
        }
        function line(cells,   c, s) {
            s = "|"
            for (c = 1; c <= 6; c++) s = s sprintf(" %-" w[c] "s |", cells[c])
            print s
        }
        function rule(   c, s) {
            s = "|"
            for (c = 1; c <= 6; c++) { s = s " "; for (k = 0; k < w[c]; k++) s = s "-"; s = s " |" }
            print s
        }' "$rows"
}

start_servers
if commit=$(git -C "$top" rev-parse --short HEAD 2>/dev/null); then
    [[ -z $(git -C "$top" status --porcelain --untracked-files=no 2>/dev/null) ]] || commit+=" with uncommitted changes"
    note "Source: commit $commit"
fi
note "Load average at the start: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
animation
startup_and_memory
idle_cost
tick_cost
cue_onset
print_table
