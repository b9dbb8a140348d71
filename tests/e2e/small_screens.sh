#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# On a screen too small, or too highly scaled, for the designed places, each window
# is moved just enough to lie whole on the screen: Pirrow, the folder dialog's OK and
# Exit Program stay within reach.
source "$(dirname "$0")/lib.sh" "$@"

# on_screen WINDOW WIDTH HEIGHT: the window lies wholly on a screen of that size.
on_screen() {
    local X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    ((X >= 0 && Y >= 0 && X + WIDTH <= $2 && Y + HEIGHT <= $3)) && return 0
    echo "${WIDTH}x$HEIGHT at $X,$Y"
    return 1
}

start_x 1024x768
start_program "$program" "$work" QT_SCALE_FACTOR=3
win=$(wait_window Pirrow)
where=$(on_screen "$win" 1024 768) || fail "at scale 3 on 1024x768 the main window is $where"
stop_pid "$app_pid"
app_pid=
stop_pid "${helper_pids[-1]}"
unset 'helper_pids[-1]'

start_x 640x480
mkdir "$work/alone" "$work/empty"
cp "$program" "$work/alone/"
start_program "$work/alone/$(basename "$program")" "$work/empty" QT_SCALE_FACTOR=1.5
dialog=$(wait_window "Can't Find Media Files!")
where=$(on_screen "$dialog" 640 480) || fail "at scale 1.5 on 640x480 the folder dialog is $where"
