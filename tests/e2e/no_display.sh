#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Where no display can be opened the program says so, and what Qt gave as the reason,
# in one line on stderr and ends with a failing status of its own, not by a signal.
source "$(dirname "$0")/lib.sh" "$@"

unset DISPLAY WAYLAND_DISPLAY
# A display number that no server has.
unused=:$((4000 + $$ % 1000))
# linuxfb loads without a frame buffer and has no screen: it is named one that is not
# there, so that a machine with a frame buffer is no different.
settings=("" "DISPLAY=$unused" "QT_QPA_PLATFORM= WAYLAND_DISPLAY=none XDG_RUNTIME_DIR="
          "QT_QPA_PLATFORM=nonexistent" "QT_QPA_PLATFORM=linuxfb:fb=$work/nofb")
reasons=("could not connect to display" "could not connect to display $unused"
         'Could not load the Qt platform plugin "wayland"'
         'Could not find the Qt platform plugin "nonexistent"'
         "linuxfb: Failed to initialize screen")
for i in "${!settings[@]}"; do
    setting=${settings[i]}
    # shellcheck disable=SC2086 # one word a setting
    start_program "$program" "$work" $setting
    wait_exit 10
    ((exit_code > 0 && exit_code < 128)) \
        || fail "with \"$setting\" the program ended with exit code $exit_code"
    lines=$(wc -l <"$work/program.stderr")
    ((lines == 1)) || fail "with \"$setting\" the program printed $lines lines on stderr"
    grep -q 'no display' "$work/program.stderr" \
        || fail "with \"$setting\" the program did not say that it found no display"
    grep -qF "${reasons[i]}" "$work/program.stderr" \
        || fail "with \"$setting\" the program did not pass on Qt's reason, ${reasons[i]}"
done
