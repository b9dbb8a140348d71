#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installed in a folder whose name is not valid UTF-8, the program still finds the
# media beside itself and shows Pirrow at rest.
source "$(dirname "$0")/lib.sh" "$@"

start_x
for name in $'caf\xe9' $'\xff\xfe'; do
    folder=$work/$name
    mkdir "$folder"
    cp "$program" "$folder/"
    cp -r "$media" "$folder/media"
    start_program "$folder/$(basename "$program")" "$work"
    win=$(wait_window Pirrow) || fail "in $(printf %q "$name")"
    wait_picture "$win" 16 $(($(menu_height "$win") + 48)) "$media/pirrow3.bmp"
    send_keys "$win" ctrl+e
    wait_exit 10
done
