#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A click on the character (pirrow unless named after the program) plays its
# frames and its cue, which reaches the sound server.
source "$(dirname "$0")/lib.sh" "$@"

case ${2:-pirrow} in
    pirrow) name=Pirrow box_x=16 box_y=48 rest=pirrow3 frames=("$media"/pirrow{0,1,2}.bmp) ;;
    lundek) name=Lundek box_x=32 box_y=72 rest=lundek12 frames=("$media"/lundek{0..11}.bmp) ;;
    *) fail "no character $2" ;;
esac

start_pulse
record_sink
start_x
start_program "$program" "$work"
win=$(wait_window Pirrow)
[[ $name == Pirrow ]] || send_keys "$win" ctrl+l
win=$(wait_window "$name")
box_y=$(($(menu_height "$win") + box_y))
wait_picture "$win" $box_x $box_y "$media/$rest.bmp"
wait_recording
before=$(loudest)
((before == 0)) || fail "the sink played something before the click: loudest sample $before"

start_sampling "$win"
click "$win" $((box_x + 16)) $((box_y + 16))
frame=$(catch_picture "$win" $box_x $box_y 10 "${frames[@]}") \
    || fail "the picture never changed to one of $name's frames"
echo "caught $(basename "$frame")"
wait_picture "$win" $box_x $box_y "$media/$rest.bmp"
poll 10 cue_heard || fail "no cue reached the sink: its loudest sample is $(loudest)"
echo "loudest sample $(loudest)"
