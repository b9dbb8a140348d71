#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# On a Wayland desktop, with no X server anywhere, the program shows Pirrow at
# rest as a native Wayland client.
source "$(dirname "$0")/lib.sh" "$@"

unset DISPLAY WAYLAND_DISPLAY
runtime=$work/runtime
mkdir "$work/shots"
# --debug lets weston-screenshooter take the screen; without --xwayland there
# is no X server for the program to fall back on.
env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$runtime" \
    weston --backend=headless-backend.so --use-pixman --debug --socket=wayland-e2e \
    --width=640 --height=480 >"$work/weston.log" 2>&1 &
helper_pids+=($!)
poll 20 test -S "$runtime/wayland-e2e" || fail "weston did not start: $(tail -n 5 "$work/weston.log")"

start_program "$program" "$work" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-e2e

# found_on_screen: the screen shows Pirrow's rest picture, wherever weston put
# the window. A search at a quarter of the size finds the place at once; an
# exact search close around it then judges every pixel.
convert "$media/pirrow3.bmp" -scale 25% "$work/small-picture.png"
size=$(identify -format '%wx%h' "$media/pirrow3.bmp")
width=${size%x*} height=${size#*x}
found_on_screen() {
    local shot near x y
    rm -f "$work"/shots/*
    (cd "$work/shots" && env -i PATH="$PATH" XDG_RUNTIME_DIR="$runtime" \
        WAYLAND_DISPLAY=wayland-e2e weston-screenshooter) >/dev/null 2>&1 || return 1
    shot=$(ls "$work"/shots/wayland-screenshot-*.png 2>/dev/null | head -n1)
    [[ -n $shot ]] || return 1
    cp "$shot" "$work/screen.png"
    convert "$shot" -scale 25% "$work/small-screen.png"
    near=$(compare -metric RMSE -subimage-search "$work/small-screen.png" \
        "$work/small-picture.png" null: 2>&1 | sed -n 's/.* @ \([0-9]*\),\([0-9]*\)$/\1 \2/p')
    [[ -n $near ]] || return 1
    read -r x y <<<"$near"
    x=$((x * 4 > 8 ? x * 4 - 8 : 0))
    y=$((y * 4 > 8 ? y * 4 - 8 : 0))
    convert "$shot[$((width + 16))x$((height + 16))+$x+$y]" +repage "$work/near.png"
    [[ $(compare -metric AE -subimage-search "$work/near.png" "$media/pirrow3.bmp" null: 2>&1) == "0 @ "* ]]
}
poll 20 found_on_screen || fail "Pirrow at rest is not on the screen (see screen.png)"
program_running || fail "the program ended"
grep -q '/libqwayland-[^/]*\.so$' "/proc/$app_pid/maps" \
    || fail "the program does not use Qt's Wayland platform"
