#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Ctrl+L shows Lundek at rest in his smaller box; Ctrl+P brings Pirrow back as he was.
source "$(dirname "$0")/lib.sh" "$@"

start_x
start_program "$program" "$work"
win=$(wait_window Pirrow)
top=$(menu_height "$win")
wait_picture "$win" 16 $((top + 48)) "$media/pirrow3.bmp"
screenshot "$work/pirrow.xwd" "$win"

send_keys "$win" ctrl+l
lundek=$(wait_window Lundek)
[[ $lundek == "$win" ]] || fail "Lundek showed in another window"
wait_picture "$win" 32 $((top + 72)) "$media/lundek12.bmp"
assert_not_visible Pirrow
# Pirrow's box has shrunk away: where its corner was is the window's background.
screenshot "$work/lundek.xwd" "$win"
corner=$(pixel_colour "$work/lundek.xwd" 16 $((top + 48)))
background=$(pixel_colour "$work/lundek.xwd" 2 $((top + 2)))
[[ $corner == "$background" ]] || fail "Pirrow's corner still shows $corner, not the background $background"

send_keys "$win" ctrl+p
pirrow=$(wait_window Pirrow)
[[ $pirrow == "$win" ]] || fail "Pirrow showed in another window"
wait_picture "$win" 16 $((top + 48)) "$media/pirrow3.bmp"
# The whole window is back as it was at the start, prompt and all.
wait_picture "$win" 0 0 "xwd:$work/pirrow.xwd"
