#!/usr/bin/env bash
# A click on Pirrow plays his frames and his cue, which reaches the sound server.
source "$(dirname "$0")/lib.sh" "$@"

start_pulse
record_sink
start_x
start_program "$program" "$work"
win=$(wait_window Pirrow)
box_y=$(($(menu_height "$win") + 48))
wait_picture "$win" 16 $box_y "$media/pirrow3.bmp"
wait_recording
before=$(loudest)
((before == 0)) || fail "the sink played something before the click: loudest sample $before"

click "$win" 50 $((box_y + 40))
frame=$(catch_picture "$win" 16 $box_y 10 "$media"/pirrow{0,1,2}.bmp) \
    || fail "the picture never changed to one of Pirrow's frames"
echo "caught $(basename "$frame")"
wait_picture "$win" 16 $box_y "$media/pirrow3.bmp"
poll 10 cue_heard || fail "no cue reached the sink: its loudest sample is $(loudest)"
echo "loudest sample $(loudest)"
