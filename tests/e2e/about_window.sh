#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Ctrl+A shows the about window beside the main window; Enter presses Done and
# hides it, and the main window stays as it was.
source "$(dirname "$0")/lib.sh" "$@"

start_x
start_program "$program" "$work"
win=$(wait_window Pirrow)
send_keys "$win" ctrl+a
about=$(wait_window About)
[[ $(window_visible Pirrow) == "$win" ]] || fail "the main window went away with the about window up"

send_keys "$about" Return
poll 5 window_hidden About || fail "Enter left the about window up"
[[ $(window_visible Pirrow) == "$win" ]] || fail "the main window went away with the about window"
wait_picture "$win" 16 $(($(menu_height "$win") + 48)) "$media/pirrow3.bmp"
program_running || fail "the program ended"
