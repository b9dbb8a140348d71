#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A frame that is the first three bytes of a JPEG, under an allocator that fills all it
# hands out with garbage, beeps the main window away and asks for the media folder: as
# a frame of a run, and as the rest picture at start-up.
source "$(dirname "$0")/lib.sh" "$@"

start_x
watch_bells
mkdir "$work/alone"
cp "$program" "$work/alone/"
cp -r "$media" "$work/alone/media"
printf '\xff\xd8\xff' >"$work/alone/media/pirrow1.bmp"
start_program "$work/alone/$(basename "$program")" "$work" MALLOC_PERTURB_=7
win=$(wait_window Pirrow)
wait_picture "$win" 16 $(($(menu_height "$win") + 48)) "$media/pirrow3.bmp"

click "$win" 50 $(($(menu_height "$win") + 88))
wait_window "Can't Find Media Files!" >/dev/null
poll 5 window_hidden Pirrow || fail "the main window stayed up"
poll 5 bell_rung || fail "the X server heard no bell after the frame"
program_running || fail "the program ended"
stop_pid "$app_pid"
app_pid=

cp "$work/alone/media/pirrow1.bmp" "$work/alone/media/pirrow3.bmp"
bells_before=$(wc -l <"$work/bells")
start_program "$work/alone/$(basename "$program")" "$work" MALLOC_PERTURB_=7
wait_window "Can't Find Media Files!" >/dev/null
assert_not_visible Pirrow
poll 5 bell_rung || fail "the X server heard no bell at start-up"
program_running || fail "the program ended"
