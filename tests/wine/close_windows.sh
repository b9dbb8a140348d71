#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Windows' own close (Alt+F4): on the about window it only hides it; on the
# main window, and on the folder dialog, it ends the program at once.
source "$(dirname "$0")/../e2e/lib.sh" "$@"

start_x
start_program "$program" "$work"
win=$(wait_window Pirrow)
send_keys "$win" ctrl+a
about=$(wait_window About)
send_keys "$about" alt+F4
poll 5 window_hidden About || fail "Alt+F4 left the about window up"
program_running || fail "closing the about window ended the program"
send_keys "$win" alt+F4
wait_exit 10
((exit_code == 0)) || fail "closing the main window ended the program with exit code $exit_code"
# A program started while Wine's server is still shutting down after the last
# one may end at once.
wine_run timeout 30 wineserver -w

mkdir "$work/alone" "$work/empty"
cp "$program" "$work/alone/"
start_program "$work/alone/$(basename "$program")" "$work/empty"
dialog=$(wait_window "Can't Find Media Files!")
# Without a window manager, only a click makes Wine activate the tool window
# that takes the keys, and only once the dialog has settled; the label is a
# place where a click does nothing else.
close_dialog() {
    click "$dialog" 300 60 2>/dev/null && send_keys "$dialog" alt+F4 2>/dev/null
    poll 1 program_ended
}
poll 10 close_dialog || fail "Alt+F4 left the folder dialog up"
wait_exit 10
((exit_code == 0)) || fail "closing the folder dialog ended the program with exit code $exit_code"
