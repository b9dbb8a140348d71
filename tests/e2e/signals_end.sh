#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SIGTERM (a logout, systemctl stop) and SIGINT (Ctrl+C in its terminal) end the
# program at once, at rest and while a cue holds the sound device open.
source "$(dirname "$0")/lib.sh" "$@"

start_pulse
start_x
# Whatever started the tests may have left SIGINT ignored, which a program inherits;
# one started from a terminal has it at its default.
launcher=(env --default-signal=INT)

streams_open() {
    local streams
    streams=$(PULSE_SERVER="unix:$pulse/native" pactl list short sink-inputs) || return 1
    [[ -n $streams ]]
}

for signal in TERM INT; do
    for moment in "at rest" "with the sound device open"; do
        start_program "$program" "$work"
        win=$(wait_window Pirrow)
        box_y=$(($(menu_height "$win") + 48))
        wait_picture "$win" 16 $box_y "$media/pirrow3.bmp"
        if [[ $moment != "at rest" ]]; then
            click "$win" 50 $((box_y + 40))
            poll 10 streams_open || fail "no sound stream opened after a click"
        fi
        kill -s "$signal" "$app_pid"
        poll 10 program_ended || fail "SIG$signal $moment: the program still runs 10 s later"
        wait_exit 1
        ((exit_code == 128 + $(kill -l "$signal"))) \
            || fail "SIG$signal $moment: the program ended with exit code $exit_code"
        echo "SIG$signal $moment: ended"
    done
done
