#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Standard error is a pipe that nobody reads, already full, and Lundek's frames make
# Qt warn at every load: the window still answers every key and click. Once a reader
# comes, what the program writes from then on reaches it.
source "$(dirname "$0")/lib.sh" "$@"

start_x
mkdir "$work/alone"
cp "$program" "$work/alone/"
cp -r "$media" "$work/alone/media"
# Valid JPEGs whose JFIF version reads 0.00: each load warns twice.
for frame in "$work/alone/media"/lundek*.bmp; do
    convert "$frame" -quality 95 "jpg:$frame"
    printf '\0\0' | dd of="$frame" bs=1 seek=11 conv=notrunc status=none
done

mkfifo "$work/stderr"
# Holds the pipe open for reading, and never reads.
sleep 1000 <>"$work/stderr" &
helper_pids+=($!)
# Fills it to the last byte.
dd if=/dev/zero of="$work/stderr" bs=4096 count=64 oflag=nonblock status=none 2>/dev/null || true
dd if=/dev/zero of="$work/stderr" bs=1 count=65536 oflag=nonblock status=none 2>/dev/null || true

# shellcheck disable=SC2016 # expanded by the launcher's shell
launcher=(bash -c 'exec "$@" 2>"$0"' "$work/stderr")
start_program "$work/alone/$(basename "$program")" "$work"
win=$(wait_window Pirrow)
top=$(menu_height "$win")
wait_picture "$win" 16 $((top + 48)) "$media/pirrow3.bmp"

send_keys "$win" ctrl+l
wait_window Lundek >/dev/null
# Lundek's box is 33 pixels square at 32,72.
for run in 1 2 3; do
    click "$win" 48 $((top + 88))
    sleep 0.3
done
send_keys "$win" ctrl+p
wait_window Pirrow >/dev/null
wait_picture "$win" 16 $((top + 48)) "$media/pirrow3.bmp"

# Frames that warn of another version tell the next run's warnings from the earlier
# ones. A reader drains the pipe, and they reach it.
for frame in "$work/alone/media"/lundek*.bmp; do
    printf '\7' | dd of="$frame" bs=1 seek=12 conv=notrunc status=none
done
cat "$work/stderr" >"$work/read" &
helper_pids+=($!)
send_keys "$win" ctrl+l
wait_window Lundek >/dev/null
click "$win" 48 $((top + 88))
poll 10 grep -aq 'JFIF revision number 0\.07' "$work/read" \
    || fail "no warning of the run after the reader came reached it"

send_keys "$win" ctrl+e
wait_exit 10
((exit_code == 0)) || fail "the program ended with exit code $exit_code"
