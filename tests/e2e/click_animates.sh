#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A click on Pirrow plays his frames once and leaves him at rest again.
source "$(dirname "$0")/lib.sh" "$@"

start_x
start_program "$program" "$work"
win=$(wait_window Pirrow)
top=$(menu_height "$win")
box_y=$((top + 48))
wait_picture "$win" 16 $box_y "$media/pirrow3.bmp"

start_sampling "$win"
click "$win" 50 $((box_y + 40))
frame=$(catch_picture "$win" 16 $box_y 10 "$media"/pirrow{0,1,2}.bmp) \
    || fail "the picture never changed to one of Pirrow's frames"
echo "caught $(basename "$frame")"
wait_picture "$win" 16 $box_y "$media/pirrow3.bmp"
# A run that did not stop would show its first frame again within a few ticks.
if frame=$(catch_picture "$win" 16 $box_y 1 "$media"/pirrow{0,1,2}.bmp); then
    fail "Pirrow went on moving after his run: $(basename "$frame")"
fi
