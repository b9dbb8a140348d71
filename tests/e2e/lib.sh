# SPDX-License-Identifier: MIT
# Sourced by every end-to-end case as `source lib.sh PROGRAM`. A case runs the
# real program on an X server of its own and judges it from outside: by window
# names, visibility, the process's exit and the pixels on the screen.
# Coordinates are inside the given window, in screen pixels.
set -euo pipefail

program=${1:?usage: $0 PROGRAM}
# The program starts in folders of the case's own, where a path relative to the
# caller's folder would name nothing.
program=$(realpath -m -- "$program")
support=$(cd "$(dirname "${BASH_SOURCE[0]}")/../support" && pwd)
media=$(dirname "$program")/media
# The width of the main window, and the height of its client area below its menu bar.
main_width=104
client_height=140

work=$(mktemp -d "${TMPDIR:-/tmp}/dornavey-e2e.XXXXXX")
# The program's home and runtime folder; the session bus of a case that wants one
# listens in the latter.
mkdir "$work/home"
mkdir -m 700 "$work/runtime"
# Where start_pulse's server keeps its files and takes clients, at $pulse/native.
pulse=$work/pulse
app_pid=
helper_pids=()
# Commands that start_program puts before the program, and that cleanup runs first.
launcher=()
cleanup_hooks=()

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

stop_pid() {
    local pid=$1 i
    kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for i in {1..40}; do
        kill -0 "$pid" 2>/dev/null && ! zombie "$pid" || break
        sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# A failed case keeps its folder, with the last screenshots, for a look.
cleanup() {
    local status=$? i
    [[ -n $app_pid ]] && stop_pid "$app_pid"
    for i in "${cleanup_hooks[@]}"; do
        "$i"
    done
    for ((i = ${#helper_pids[@]} - 1; i >= 0; i--)); do
        stop_pid "${helper_pids[i]}"
    done
    if ((status == 0)); then
        rm -rf "$work"
    else
        if [[ -s $work/program.stderr ]]; then
            echo "--- the program's stderr:" >&2
            cat "$work/program.stderr" >&2
        fi
        echo "kept $work" >&2
    fi
}
trap cleanup EXIT
# A case killed by CTest's timeout still stops its processes, and counts as failed.
trap 'exit 1' HUP INT TERM

now_ms() {
    local us=${EPOCHREALTIME//[.,]/}
    echo $((us / 1000))
}

# poll SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds.
poll() {
    local deadline=$(($(now_ms) + $1 * 1000))
    shift
    until "$@"; do
        (($(now_ms) < deadline)) || return 1
        sleep 0.05
    done
}

zombie() {
    [[ $(sed -n 's/^State:[[:space:]]*\(.\).*/\1/p' "/proc/$1/status" 2>/dev/null) == Z ]]
}

program_running() {
    [[ -n $app_pid && -e /proc/$app_pid ]] && ! zombie "$app_pid"
}

program_ended() {
    ! program_running
}

source "$support/xvfb.sh"

# start_x [WIDTHxHEIGHT]: a screen of 1024x768 unless given.
start_x() {
    local started=0
    start_xvfb "$work" -screen 0 "${1:-1024x768}x24" || started=$?
    helper_pids+=("$xvfb_pid")
    ((started == 0)) || fail "Xvfb did not start: $(cat "$xvfb_log")"
}

# start_program BINARY FOLDER [NAME=VALUE...]: starts BINARY in FOLDER with a
# clean environment plus the given variables, which win over the defaults
# below; its stderr goes to program.stderr. It gets DISPLAY only if it is set.
start_program() {
    local binary=$1 folder=$2
    shift 2
    # No session bus and no sound server of the desktop the tests run in: a
    # case that wants one starts its own at these addresses.
    (cd "$folder" && exec env -i PATH="$PATH" HOME="$work/home" LANG=C.UTF-8 \
        ${DISPLAY:+DISPLAY="$DISPLAY"} QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$work/runtime/bus" \
        PULSE_SERVER="unix:$pulse/native" \
        "$@" "${launcher[@]}" "$binary") 2>"$work/program.stderr" &
    app_pid=$!
}

# wait_exit [SECONDS]: waits for the program to end; its exit code is then in exit_code.
wait_exit() {
    poll "${1:-10}" program_ended || fail "the program is still running"
    exit_code=0
    wait "$app_pid" || exit_code=$?
    app_pid=
}

name_pattern() {
    printf '^%s$' "$(sed 's/[][\\.*^$+?(){}|]/\\&/g' <<<"$1")"
}

# window_visible NAME: prints the ids of the visible windows named exactly NAME.
window_visible() {
    xdotool search --onlyvisible --name "$(name_pattern "$1")" 2>/dev/null
}

# wait_window NAME [SECONDS]: waits for a visible window named exactly NAME and prints its id.
wait_window() {
    local name=$1 deadline=$(($(now_ms) + ${2:-15} * 1000)) ids
    until ids=$(window_visible "$name"); do
        program_running || fail "the program ended before a window \"$name\" showed"
        (($(now_ms) < deadline)) || fail "no window \"$name\" showed"
        sleep 0.05
    done
    head -n1 <<<"$ids"
}

# window_hidden NAME: no visible window is named exactly NAME; for poll.
window_hidden() {
    ! window_visible "$1" >/dev/null
}

assert_not_visible() {
    if window_visible "$1" >/dev/null; then
        fail "a window \"$1\" is visible"
    fi
}

# no_windows: nothing is left on the screen.
no_windows() {
    xwininfo -root -children | grep -q '^[[:space:]]*0 children'
}

# window_size WINDOW: prints WIDTHxHEIGHT.
window_size() {
    local WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(WIDTH|HEIGHT)=')"
    echo "${WIDTH}x$HEIGHT"
}

# menu_height WINDOW: where the main window's client area begins.
menu_height() {
    local size
    size=$(window_size "$1")
    echo $((${size#*x} - client_height))
}

# send_keys WINDOW KEY...: focuses WINDOW, as there is no window manager to do
# it, and types the keys (xdotool names, e.g. ctrl+l).
send_keys() {
    local window=$1
    shift
    xdotool windowfocus --sync "$window" key "$@"
}

# click WINDOW X Y. The server takes the move before the press, so there is
# nothing to wait for; and mousemove --sync would wait 15 s for a pointer that
# is already in place.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# screenshot FILE [WINDOW]: the whole screen, or one window, as an XWD file.
screenshot() {
    if [[ -n ${2:-} ]]; then
        xwd -silent -id "$2" -out "$1"
    else
        xwd -silent -root -out "$1"
    fi
}

save_png() {
    convert "xwd:$1" "png:$2"
}

# region_matches SHOT X Y IMAGE: the region of SHOT at X,Y shows exactly IMAGE
# (a BMP, or xwd:FILE); prints the number of differing pixels when it does not.
declare -A image_sizes
region_matches() {
    local shot=$1 x=$2 y=$3 image=$4 differ
    [[ -n ${image_sizes[$image]:-} ]] || image_sizes[$image]=$(identify -format '%wx%h' "$image")
    differ=$(convert "xwd:$shot[${image_sizes[$image]}+$x+$y]" "$image" \
        -metric AE -compare -format '%[distortion]' info:)
    [[ $differ == 0 ]] && return 0
    echo "$differ pixels differ from $(basename "$image") at $x,$y"
    return 1
}

# pixel_colour SHOT X Y: prints the colour as RRGGBB.
pixel_colour() {
    convert "xwd:$1[1x1+$2+$3]" -format '%[hex:p{0,0}]' info:
}

# wait_picture WINDOW X Y IMAGE [SECONDS]: waits until WINDOW shows IMAGE at X,Y.
wait_picture() {
    local window=$1 x=$2 y=$3 image=$4 deadline=$(($(now_ms) + ${5:-10} * 1000)) why
    until screenshot "$work/wait.xwd" "$window" && why=$(region_matches "$work/wait.xwd" "$x" "$y" "$image"); do
        if (($(now_ms) >= deadline)); then
            save_png "$work/wait.xwd" "$work/wait.png"
            fail "$why (see wait.png)"
        fi
        sleep 0.05
    done
}

# start_sampling WINDOW: from now on a process of its own takes samples of
# WINDOW as fast as it can, for catch_picture to judge. Started before the
# click, it sees a run that is over before a busy machine would have let a
# sampler start after it.
start_sampling() {
    rm -rf "$work/samples"
    mkdir -p "$work/samples"
    # It stops by itself should the case end without stopping it.
    (
        i=0
        while kill -0 $$ 2>/dev/null && xwd -silent -id "$1" -out "$work/samples/$i.xwd"; do
            i=$((i + 1))
            sleep 0.01
        done
    ) &
    sampler_pid=$!
}

# catch_picture WINDOW X Y SECONDS IMAGE...: watches X,Y of WINDOW until it
# shows one of the IMAGEs and prints that one; returns 1 when none shows in time.
# It judges the samples of start_sampling, which it starts itself when none is
# running, so that a picture in view for only a few tens of milliseconds is
# caught while earlier samples are still being judged.
catch_picture() {
    local window=$1 x=$2 y=$3 deadline=$(($(now_ms) + $4 * 1000)) n=0 image
    shift 4
    if [[ -z ${sampler_pid:-} ]] || ! kill -0 "$sampler_pid" 2>/dev/null || zombie "$sampler_pid"; then
        start_sampling "$window"
    fi
    while (($(now_ms) < deadline)); do
        # A sample is whole once the next one has been started.
        if [[ ! -e $work/samples/$((n + 1)).xwd ]]; then
            sleep 0.01
            continue
        fi
        for image; do
            if region_matches "$work/samples/$n.xwd" "$x" "$y" "$image" >/dev/null; then
                stop_pid "$sampler_pid"
                rm -rf "$work/samples"
                echo "$image"
                return 0
            fi
        done
        rm "$work/samples/$n.xwd"
        n=$((n + 1))
    done
    stop_pid "$sampler_pid"
    rm -rf "$work/samples"
    return 1
}

# The helpers below wait for what a server writes into a file of the case's. Each
# removes the file before it starts its server: what an earlier server wrote
# there, or the moment before the new server's shell truncates it, would pass
# for the new server's answer. A server still running keeps writing into the
# file it had, now without a name.

# start_session_bus: a session bus of the case's own, at the address start_program
# gives the program.
start_session_bus() {
    rm -f "$work/bus.address"
    env -i PATH="$PATH" HOME="$work/home" dbus-daemon --session --nofork --nopidfile \
        --address="unix:path=$work/runtime/bus" --print-address=1 \
        >"$work/bus.address" 2>"$work/bus.log" &
    helper_pids+=($!)
    poll 10 test -s "$work/bus.address" || fail "dbus-daemon did not start: $(cat "$work/bus.log")"
}

# start_pulse: a PulseAudio server of the case's own with one null sink, "cue",
# at the address start_program gives the program.
start_pulse() {
    rm -f "$work/pulse.log"
    "$support/pulseserver.sh" "$pulse" 2>"$work/pulse.log" &
    helper_pids+=($!)
    poll 20 grep -qs 'Daemon startup complete\.' "$work/pulse.log" \
        || fail "PulseAudio did not start: $(tail -n 5 "$work/pulse.log")"
}

# watch_bells: from now on, counts the X server's bells in bells; xkbevd rings one of
# its own as it starts, which is waited for and left out.
watch_bells() {
    rm -f "$work/bells"
    printf 'Bell() shell "echo bell >>%s"\n' "$work/bells" >"$work/xkbevd.cfg"
    xkbevd -cfg "$work/xkbevd.cfg" >"$work/xkbevd.log" 2>&1 &
    helper_pids+=($!)
    poll 10 test -s "$work/bells" || fail "xkbevd hears no bell: $(cat "$work/xkbevd.log")"
    bells_before=$(wc -l <"$work/bells")
}

# bells_rung: the bells since watch_bells.
bells_rung() {
    echo $(($(wc -l <"$work/bells") - bells_before))
}

# bell_rung: a bell has rung since watch_bells; for poll.
bell_rung() {
    (($(bells_rung) > 0))
}

# dialog_origin DIALOG: where the folder dialog's client area begins inside its window.
dialog_origin() {
    echo 0 0
}

# click_ok DIALOG: the folder dialog's OK button, 73x33 at 176,160.
click_ok() {
    local origin
    read -ra origin < <(dialog_origin "$1")
    click "$1" $((212 + origin[0])) $((176 + origin[1]))
}

# record_sink: records what the null sink plays, into heard.raw, from now on.
# The sink sends its first samples only when it next wakes, up to two seconds
# later, so a case starts recording early and calls wait_recording when the
# recording must be running.
record_sink() {
    rm -f "$work/heard.raw"
    "$support/recordsink.sh" "$pulse" "$work/heard.raw" 2>"$work/parecord.log" &
    helper_pids+=($!)
}

wait_recording() {
    poll 10 test -s "$work/heard.raw" \
        || fail "nothing is recorded from the sink: $(cat "$work/parecord.log")"
}

# loudest: the highest absolute sample recorded so far, of 32767.
loudest() {
    sox -t raw -r 44100 -e signed -b 16 -c 1 "$work/heard.raw" -n stat 2>&1 \
        | awk '/^Maximum amplitude/ { printf "%d\n", $3 * 32767 }'
}

# cue_heard: the sink has played something near the loudness of the demo cues,
# which peak at half of full scale (-6 dBFS).
cue_heard() {
    (($(loudest) > 8000))
}

# The Windows program runs under Wine, with some of the above done Wine's way.
if [[ $program == *.exe ]]; then
    source "$(dirname "${BASH_SOURCE[0]}")/../wine/wine.sh"
fi
