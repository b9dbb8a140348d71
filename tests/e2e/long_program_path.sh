#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A program whose path is longer than the system names finds its media beside it all
# the same, started by a relative name or through PATH.
source "$(dirname "$0")/lib.sh" "$@"

name=$(printf 'd%.0s' {1..200})
cd "$work"
for _ in {1..25}; do
    mkdir "$name"
    cd "$name"
done
cp "$program" .
cp -r "$media" media
# Too long for the temporary folder's removal: taken down a level at a time.
remove_deep() {
    cd "$work"
    local i
    for i in {1..25}; do
        [[ -d $name ]] || break
        cd "$name"
    done
    while [[ $PWD != "$work" ]]; do
        rm -rf ./* 2>/dev/null || true
        cd ..
        rmdir "$name" 2>/dev/null || true
    done
}
cleanup_hooks+=(remove_deep)

start_x
for start in ./dornavey-animation PATH; do
    if [[ $start == PATH ]]; then
        start_program dornavey-animation . PATH=".:$PATH"
    else
        start_program "$start" .
    fi
    win=$(wait_window Pirrow)
    wait_picture "$win" 16 $(($(menu_height "$win") + 48)) "$media/pirrow3.bmp"
    assert_not_visible "Can't Find Media Files!"
    stop_pid "$app_pid"
done
