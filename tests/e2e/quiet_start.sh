#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# On a desktop-like session, with a session bus and a sound server, starting,
# playing Pirrow's run with his cue and ending by Ctrl+E print nothing on stderr.
source "$(dirname "$0")/lib.sh" "$@"

start_pulse
record_sink
start_x
if command -v dbus-daemon >/dev/null; then
    start_session_bus
else
    echo "no dbus-daemon here: the program gets a session bus address with nothing behind it"
fi

start_program "$program" "$work"
win=$(wait_window Pirrow)
box_y=$(($(menu_height "$win") + 48))
wait_picture "$win" 16 $box_y "$media/pirrow3.bmp"
wait_recording
click "$win" 50 $((box_y + 40))
catch_picture "$win" 16 $box_y 10 "$media"/pirrow{0,1,2}.bmp >/dev/null \
    || fail "the picture never changed to one of Pirrow's frames"
wait_picture "$win" 16 $box_y "$media/pirrow3.bmp"
poll 10 cue_heard || fail "no cue reached the sink"
send_keys "$win" ctrl+e
wait_exit 10
((exit_code == 0)) || fail "the program ended with exit code $exit_code"
if [[ -s $work/program.stderr ]]; then
    fail "the program printed on stderr"
fi
