#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A press on Pirrow that is dragged off the window and released there plays no run:
# the user changed his mind. A click afterwards plays it as ever.
source "$(dirname "$0")/lib.sh" "$@"

start_x
start_program "$program" "$work"
win=$(wait_window Pirrow)
box_y=$(($(menu_height "$win") + 48))
wait_picture "$win" 16 $box_y "$media/pirrow3.bmp"
frames=("$media"/pirrow{0,1,2}.bmp)

start_sampling "$win"
xdotool mousemove --window "$win" 50 $((box_y + 40)) mousedown 1 mousemove 600 600 mouseup 1
# A run takes 0.4 s: a machine too busy to show one within 3 s lets this pass, never fail.
if frame=$(catch_picture "$win" 16 $box_y 3 "${frames[@]}"); then
    fail "a press released off the window played the run: $(basename "$frame") showed"
fi

click "$win" 50 $((box_y + 40))
catch_picture "$win" 16 $box_y 10 "${frames[@]}" >/dev/null \
    || fail "a click afterwards played no run"
