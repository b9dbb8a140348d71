#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Ctrl+E ends the program at once, successfully, and takes its windows with it.
source "$(dirname "$0")/lib.sh" "$@"

start_x
start_program "$program" "$work"
win=$(wait_window Pirrow)
send_keys "$win" ctrl+e
wait_exit 10
((exit_code == 0)) || fail "the program ended with exit code $exit_code"
poll 5 no_windows || fail "windows are left on the screen"
