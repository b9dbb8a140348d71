#!/usr/bin/env bash
# Where no display can be opened the program says so in one line on stderr and
# ends with a failing status of its own, not by a signal.
source "$(dirname "$0")/lib.sh" "$@"

unset DISPLAY WAYLAND_DISPLAY
# A display number that no server has.
unused=:$((4000 + $$ % 1000))
for settings in "" "DISPLAY=$unused" "QT_QPA_PLATFORM= WAYLAND_DISPLAY=none XDG_RUNTIME_DIR="; do
    # shellcheck disable=SC2086 # one word a setting
    start_program "$program" "$work" $settings
    wait_exit 10
    ((exit_code > 0 && exit_code < 128)) \
        || fail "with \"$settings\" the program ended with exit code $exit_code"
    lines=$(wc -l <"$work/program.stderr")
    ((lines == 1)) || fail "with \"$settings\" the program printed $lines lines on stderr"
    grep -q 'no display' "$work/program.stderr" \
        || fail "with \"$settings\" the program did not say that it found no display"
done
