#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# OK on a folder without Pirrow's rest picture says so in a message box, and
# the folder dialog stays up for another choice.
source "$(dirname "$0")/lib.sh" "$@"

start_x
mkdir "$work/alone" "$work/empty"
cp "$program" "$work/alone/"
start_program "$work/alone/$(basename "$program")" "$work/empty"
dialog=$(wait_window "Can't Find Media Files!")

click_ok "$dialog"
wait_window "Dornavey Animation" >/dev/null
[[ $(window_visible "Can't Find Media Files!") == "$dialog" ]] || fail "the folder dialog went away"
assert_not_visible Pirrow
