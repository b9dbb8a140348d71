#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A QT_SCALE_FACTOR that no window can be shown at is ignored with one line on stderr
# that names it: the program starts unscaled, and its about window paints.
source "$(dirname "$0")/lib.sh" "$@"

start_x
start_program "$program" "$work"
unscaled=$(window_size "$(wait_window Pirrow)")
stop_pid "$app_pid"

for factor in -1 0 nan inf 1e9 abc; do
    start_program "$program" "$work" QT_SCALE_FACTOR=$factor
    win=$(wait_window Pirrow)
    size=$(window_size "$win")
    [[ $size == "$unscaled" ]] || fail "with QT_SCALE_FACTOR=$factor the main window is $size, not $unscaled"
    wait_picture "$win" 16 $(($(menu_height "$win") + 48)) "$media/pirrow3.bmp"
    send_keys "$win" ctrl+a
    about=$(wait_window About)
    send_keys "$about" Return
    poll 5 window_hidden About || fail "with QT_SCALE_FACTOR=$factor Enter left the about window up"
    program_running || fail "with QT_SCALE_FACTOR=$factor the program ended"
    lines=$(wc -l <"$work/program.stderr")
    ((lines == 1)) || fail "with QT_SCALE_FACTOR=$factor the program printed $lines lines on stderr"
    grep -qF "QT_SCALE_FACTOR=$factor" "$work/program.stderr" \
        || fail "with QT_SCALE_FACTOR=$factor the program did not say that it ignores it"
    stop_pid "$app_pid"
done
