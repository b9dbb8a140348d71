#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Started away from its media in a copy of the media folder, the program asks
# for the folder; OK takes the list's starting folder and brings Pirrow back.
source "$(dirname "$0")/lib.sh" "$@"

start_x
mkdir "$work/alone"
cp "$program" "$work/alone/"
cp -r "$media" "$work/pictures"
start_program "$work/alone/$(basename "$program")" "$work/pictures"
dialog=$(wait_window "Can't Find Media Files!")
assert_not_visible Pirrow

click_ok "$dialog"
win=$(wait_window Pirrow)
wait_picture "$win" 16 $(($(menu_height "$win") + 48)) "$work/pictures/pirrow3.bmp"
poll 5 window_hidden "Can't Find Media Files!" \
    || fail "the folder dialog stayed up"
