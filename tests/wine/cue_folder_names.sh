#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installed in folders whose names Windows' ANSI code page cannot spell, and at
# the end of a path longer than MAX_PATH, the program plays Pirrow's cue on a click.
source "$(dirname "$0")/../e2e/lib.sh" "$@"

# loudest_since BYTES: the loudest sample recorded after the first BYTES of the recording.
loudest_since() {
    tail -c +$(($1 + 1)) "$work/heard.raw" | sox -t raw -r 44100 -e signed -b 16 -c 1 - -n stat 2>&1 \
        | awk '/^Maximum amplitude/ { printf "%d\n", $3 * 32767 }'
}

heard_since() {
    (($(loudest_since "$1") > 8000))
}

long=$work/long
while ((${#long} < 280)); do
    long=$long/$(printf 'p%.0s' {1..60})
done

start_pulse
record_sink
start_x
wait_recording
for folder in "$work/Тест игрушка" "$work/玩具" "$work/🎈toy" "$long"; do
    mkdir -p "$folder"
    cp "$program" "$folder/"
    cp -r "$media" "$folder/media"
    start_program "$folder/$(basename "$program")" "$work"
    win=$(wait_window Pirrow)
    box_y=$(($(menu_height "$win") + 48))
    wait_picture "$win" 16 $box_y "$media/pirrow3.bmp"
    # Whole samples only.
    mark=$(($(stat -c %s "$work/heard.raw") / 2 * 2))
    click "$win" 32 $((box_y + 16))
    poll 10 heard_since "$mark" \
        || fail "no cue was heard from $(wine_run winepath -w "$folder/media/pirrow.wav"): loudest sample $(loudest_since "$mark")"
    send_keys "$win" ctrl+e
    wait_exit 10
done
