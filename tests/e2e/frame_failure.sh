#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A frame that will not load in the middle of a run beeps the main window away
# and asks for the media folder.
source "$(dirname "$0")/lib.sh" "$@"

start_x
mkdir "$work/alone"
cp "$program" "$work/alone/"
cp -r "$media" "$work/alone/media"
rm "$work/alone/media/pirrow1.bmp"
start_program "$work/alone/$(basename "$program")" "$work"
win=$(wait_window Pirrow)
wait_picture "$win" 16 $(($(menu_height "$win") + 48)) "$media/pirrow3.bmp"

click "$win" 50 $(($(menu_height "$win") + 88))
wait_window "Can't Find Media Files!" >/dev/null
poll 5 window_hidden Pirrow || fail "the main window stayed up"
program_running || fail "the program ended"
