#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Beside its demo media the program opens on Pirrow at rest, and asks for no folder.
source "$(dirname "$0")/lib.sh" "$@"

start_x
start_program "$program" "$work"
win=$(wait_window Pirrow)
size=$(window_size "$win")
[[ $size == ${main_width}x* ]] || fail "the main window is $size, not $main_width wide"
top=$(menu_height "$win")
((top > 0)) || fail "the main window has no room for its menu bar: $size"
wait_picture "$win" 16 $((top + 48)) "$media/pirrow3.bmp"
assert_not_visible "Can't Find Media Files!"
