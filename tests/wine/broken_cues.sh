#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Pirrow's cue with a header that lies, as streaming writers and damaged copies
# leave them: a click still plays his frames and brings him back to rest, the
# cue is silent, and the program goes on and ends on Ctrl+E as ever. His sound
# cue, put back, is heard after them.
source "$(dirname "$0")/../e2e/lib.sh" "$@"
frames=("$media"/pirrow{0,1,2}.bmp)

# click_through FOLDER: starts the program in FOLDER, plays Pirrow's run, ends it.
click_through() {
    start_program "$1/$(basename "$program")" "$work"
    win=$(wait_window Pirrow)
    box_y=$(($(menu_height "$win") + 48))
    wait_picture "$win" 16 $box_y "$media/pirrow3.bmp"
    start_sampling "$win"
    click "$win" 32 $((box_y + 16))
    catch_picture "$win" 16 $box_y 10 "${frames[@]}" >/dev/null \
        || fail "$2: the click played none of Pirrow's frames"
    wait_picture "$win" 16 $box_y "$media/pirrow3.bmp"
    program_running || fail "$2: the program ended"
    send_keys "$win" ctrl+e
    wait_exit 10
    ((exit_code == 0)) || fail "$2: the program ended with exit code $exit_code"
}

start_pulse
record_sink
start_x
wait_recording
# The demo cue's header is the plain 44 bytes: the fmt chunk's length at 16, its
# channels at 22, frames a second at 24, bytes a frame at 32; the data's length at 40.
while read -r name offset bytes; do
    folder=$work/$name
    mkdir "$folder"
    cp "$program" "$folder/"
    cp -r "$media" "$folder/media"
    printf "$bytes" | dd of="$folder/media/pirrow.wav" bs=1 seek="$offset" conv=notrunc status=none
    click_through "$folder" "$name"
    (($(loudest) == 0)) || fail "$name: the cue made a sound: loudest sample $(loudest)"
done <<'CASES'
zero-bytes-a-frame 32 \x00\x00
zero-channels 22 \x00\x00
fmt-chunk-of-0xfffffff0-bytes 16 \xf0\xff\xff\xff
0xffffffff-frames-a-second 24 \xff\xff\xff\xff
data-of-0xffffffff-bytes 40 \xff\xff\xff\xff
CASES

click_through "$(dirname "$program")" "the demo cue"
poll 10 cue_heard || fail "the demo cue was not heard after the broken ones: loudest sample $(loudest)"
