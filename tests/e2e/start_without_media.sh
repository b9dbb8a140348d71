#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Away from any media the program beeps, keeps its main window hidden and asks for the folder.
source "$(dirname "$0")/lib.sh" "$@"

start_x
watch_bells
mkdir "$work/alone" "$work/empty"
cp "$program" "$work/alone/"
start_program "$work/alone/$(basename "$program")" "$work/empty"
wait_window "Can't Find Media Files!" >/dev/null
assert_not_visible Pirrow
poll 5 bell_rung || fail "the X server heard no bell"
