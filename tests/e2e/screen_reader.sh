#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A screen reader (AT-SPI, read here with pyatspi) finds every window by its role and
# caption, presses the picture to play Pirrow's run and cue, opens and closes the
# about window, and finds the media folder in the folder dialog by actions alone.
source "$(dirname "$0")/lib.sh" "$@"
here=$(cd "$(dirname "$0")" && pwd)

# stop_tree PID: stops PID's descendants, the deepest first, then PID.
stop_tree() {
    local child
    for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
        stop_tree "$child"
    done
    stop_pid "$1"
}

atspi_pid=
stop_atspi() {
    [[ -z $atspi_pid ]] || stop_tree "$atspi_pid"
}
cleanup_hooks+=(stop_atspi)

# The accessibility bus, which the launcher starts and names on the session bus; the
# registry is started on it by the bus itself when the program first calls.
start_atspi() {
    start_session_bus
    env -i PATH="$PATH" HOME="$work/home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$work/runtime" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$work/runtime/bus" \
        /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 2>"$work/atspi.log" &
    atspi_pid=$!
    poll 10 dbus-send --bus="unix:path=$work/runtime/bus" --print-reply --dest=org.a11y.Bus \
        /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 \
        || fail "the accessibility bus did not start: $(cat "$work/atspi.log")"
}

# reader STEP...: the steps of atspi.py against the running program.
reader() {
    env -i PATH="$PATH" HOME="$work/home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$work/runtime" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$work/runtime/bus" \
        timeout 60 /usr/bin/python3 "$here/atspi.py" "$app_pid" "$work/tree.txt" "$@" \
        || fail "the screen reader's way failed (steps: $*)"
}

start_pulse
record_sink
start_x
start_atspi

start_program "$program" "$work" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
win=$(wait_window Pirrow)
box_y=$(($(menu_height "$win") + 48))
wait_picture "$win" 16 $box_y "$media/pirrow3.bmp"
reader main about
wait_recording
((($(loudest)) == 0)) || fail "the sink played something before the press"
# Pirrow's cue starts with his run's first frame; the sink hears it whatever the load,
# which a sampler of his 400 ms of frames on a busy machine may not see.
reader press
poll 10 cue_heard || fail "the screen reader's Press played no run: no cue, loudest sample $(loudest)"
wait_picture "$win" 16 $box_y "$media/pirrow3.bmp"
stop_pid "$app_pid"
app_pid=

# Away from its media: the folder dialog, the folder chosen and OK pressed by actions.
mkdir "$work/alone" "$work/start"
cp "$program" "$work/alone/"
cp -r "$media" "$work/start/pictures"
start_program "$work/alone/$(basename "$program")" "$work/start" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
wait_window "Can't Find Media Files!" >/dev/null
reader dialog choose:pictures ok
poll 10 window_hidden "Can't Find Media Files!" || fail "OK left the folder dialog up"
win=$(wait_window Pirrow)
wait_picture "$win" 16 $(($(menu_height "$win") + 48)) "$media/pirrow3.bmp"
reader main
[[ -z ${DORNAVEY_TREE_OUT:-} ]] || cp "$work/tree.txt" "$DORNAVEY_TREE_OUT"
