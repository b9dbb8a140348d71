#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# An installed program folder still finds its media after being moved; the
# install gives the desktop a valid entry, and each launcher icon it puts under
# share/icons has the size that its folder names.
# Usage: install_moved.sh PROGRAM BUILD_DIR
source "$(dirname "$0")/lib.sh" "$@"
build=${2:?usage: $0 PROGRAM BUILD_DIR}

cmake --install "$build" --prefix "$work/installed" >"$work/install.log" 2>&1 \
    || fail "the install failed: $(tail -n 5 "$work/install.log")"
entry=share/applications/dornavey-animation.desktop
[[ -f $work/installed/$entry ]] || fail "no desktop entry is installed"
# The entry names the program where it was installed; a moved folder leaves it behind.
grep -qxF "TryExec=$work/installed/bin/dornavey-animation" "$work/installed/$entry" \
    || fail "the desktop entry does not name the installed program"
mkdir "$work/elsewhere"
mv "$work/installed" "$work/elsewhere/"
prefix=$work/elsewhere/installed

desktop-file-validate "$prefix/$entry" >"$work/validate.log" 2>&1 \
    || fail "the desktop entry is not valid: $(cat "$work/validate.log")"

shopt -s nullglob
icons=("$prefix"/share/icons/hicolor/*/apps/dornavey-animation.png)
shopt -u nullglob
if ((${#icons[@]} == 0)); then
    echo "NOTE: the install puts no launcher icon under share/icons/hicolor;" \
        "the entry's Icon=dornavey-animation finds none there, and nothing of the icons is checked"
fi
for icon in "${icons[@]}"; do
    folder=$(basename "$(dirname "$(dirname "$icon")")")
    size=$(identify -format '%wx%h' "png:$icon") || fail "$folder/apps/dornavey-animation.png is no PNG"
    [[ $size == "$folder" ]] || fail "the icon in $folder is $size"
done
((${#icons[@]} == 0)) || echo "checked ${#icons[@]} launcher icons"

start_x
start_program "$prefix/bin/dornavey-animation" "$work"
win=$(wait_window Pirrow)
wait_picture "$win" 16 $(($(menu_height "$win") + 48)) "$prefix/bin/media/pirrow3.bmp"
assert_not_visible "Can't Find Media Files!"
