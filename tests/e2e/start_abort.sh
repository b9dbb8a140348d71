#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A start that Qt ends by aborting, here at its first warning as QT_FATAL_WARNINGS
# asks, still passes on everything written to stderr before the end.
source "$(dirname "$0")/lib.sh" "$@"

unset DISPLAY WAYLAND_DISPLAY
start_program "$program" "$work" QT_QPA_PLATFORM=nonexistent QT_FATAL_WARNINGS=1
wait_exit 10
((exit_code == 128 + 6)) || fail "the program ended with exit code $exit_code, not by SIGABRT"
grep -qF 'Could not find the Qt platform plugin "nonexistent"' "$work/program.stderr" \
    || fail "Qt's warning was lost"
