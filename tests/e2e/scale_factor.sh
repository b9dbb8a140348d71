#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# On a screen scaled by 2 the window and its layout double and Pirrow is drawn
# pixel for pixel, each picture pixel a 2x2 block; scaled by 1.5 he still
# shows whole in his box.
source "$(dirname "$0")/lib.sh" "$@"

start_x
start_program "$program" "$work"
unscaled=$(window_size "$(wait_window Pirrow)")
stop_pid "$app_pid"

start_program "$program" "$work" QT_SCALE_FACTOR=2
win=$(wait_window Pirrow)
size=$(window_size "$win")
twice=$((2 * ${unscaled%x*}))x$((2 * ${unscaled#*x}))
[[ $size == 208x* && $size == "$twice" ]] \
    || fail "at scale 2 the main window is $size, not $twice and 208 wide"
top=$((${size#*x} - 2 * client_height))
convert "$media/pirrow3.bmp" -sample 200% "$work/pirrow3x2.png"
wait_picture "$win" 32 $((top + 96)) "$work/pirrow3x2.png"

stop_pid "$app_pid"
start_program "$program" "$work" QT_SCALE_FACTOR=1.5
win=$(wait_window Pirrow)
size=$(window_size "$win")
[[ $size == 156x* ]] || fail "at scale 1.5 the main window is $size, not 156 wide"
top=$((${size#*x} - 3 * client_height / 2))
# 73x81 pixels take 109.5x121.5 here, so the edges are blended and the box
# clips half a row: judge the picture as a whole, not pixel by pixel.
whole() {
    local distance
    screenshot "$work/scaled.xwd" "$win"
    distance=$(convert "xwd:$work/scaled.xwd[109x121+24+$((top + 72))]" \
        \( "$media/pirrow3.bmp" -resize 110x122! -crop 109x121+0+0 \) \
        -metric RMSE -compare -format '%[distortion]' info:)
    echo "$distance"
    awk -v d="$distance" 'BEGIN { exit !(d < 0.1) }'
}
poll 10 whole >/dev/null || fail "at scale 1.5 the box does not show Pirrow whole: distance $(whole)"
