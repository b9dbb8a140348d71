#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# usage: installer.sh SETUP.EXE FOLDER
# The Windows installer under Wine, in a fresh prefix: a silent install puts
# FOLDER (the laid-out program) in the user's Programs folder with a Start-menu
# shortcut and an Apps entry; the shortcut starts the program on Pirrow at rest;
# while it runs, neither a second install nor the uninstaller changes anything;
# a silent uninstall leaves the prefix as it found it.
source "$(dirname "$0")/installer_lib.sh" "$@"

window_hidden_id() {
    ! xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$1"
}

start_x
drive_files >"$work/before.txt"

wine_run timeout 120 wine "$installer" /S || fail "the silent install failed"
location=$(registry_value InstallLocation) || fail "the install made no Apps entry"
expected="$(windows_path LOCALAPPDATA)\\Programs\\Dornavey Animation"
[[ $location == "$expected" ]] || fail "it installed to $location, not $expected"
[[ $(registry_value QuietUninstallString) == "\"$location\\uninstall.exe\" /S" ]] \
    || fail "the Apps entry does not uninstall quietly: $(registry_value QuietUninstallString)"
[[ $(registry_value Publisher) == "The Dornavey Animation authors" ]] \
    || fail "the Apps entry names no publisher: $(registry_value Publisher)"
installed=$(unix_path "$location")
installed_as_laid_out "$installed"
shortcut=$(shortcut_path)
[[ -f $shortcut ]] || fail "the Start menu has no shortcut"

# As from the Start menu. Wine's start does not wait for a program it starts
# through a shortcut, so the program is followed by its window, and by Wine,
# which ends once the program has.
wine_run timeout 30 wine start /unix "$shortcut" || fail "Wine cannot start the shortcut"
win=$(poll 30 window_visible Pirrow) || fail "the shortcut showed no window \"Pirrow\""
win=${win%%$'\n'*}
top=$(menu_height "$win")
wait_picture "$win" 16 $((top + 48)) "$installed/media/pirrow3.bmp"

# While it runs, a second install changes nothing and says so by its status:
# the cue it would put back stays away.
mv "$installed/media/lundek.wav" "$work/lundek.wav"
status=0
wine_run timeout 120 wine "$installer" /S || status=$?
((status != 0)) || fail "a silent install while the program runs ended with status 0"
[[ ! -e $installed/media/lundek.wav ]] || fail "a silent install while the program runs replaced its media"
# Shown, it asks for the program to be closed before it writes anything, and
# once it is, installs; the question and the installer's window bear one name,
# which NSIS ends with a space.
setup_windows() {
    xdotool search --onlyvisible --name '^Dornavey Animation Setup *$' 2>/dev/null
}
asked() {
    (($(setup_windows | wc -l) == 2))
}
wine_run timeout 120 wine "$installer" &
gui=$!
helper_pids+=($gui)
setup=$(poll 30 setup_windows) || fail "the installer showed no window"
setup=${setup%%$'\n'*}
# The directory page's default button, Install.
poll 10 send_keys "$setup" Return 2>/dev/null || fail "the installer takes no keys"
poll 20 asked || fail "the installer did not ask for the running program to be closed"
[[ ! -e $installed/media/lundek.wav ]] || fail "the installer replaced the media before asking"
question=$(setup_windows | grep -vx "$setup" | head -n 1)
send_keys "$question" Escape
poll 10 window_hidden_id "$question" || fail "Cancel did not close the question"
# Without a window manager, Wine hands the keys back to the program, from under
# the installer's window, on a click, here on its prompt.
xdotool windowraise "$win"
click "$win" 8 $((top + 8))
send_keys "$win" ctrl+e
poll 20 window_hidden Pirrow || fail "the installed program did not end on Ctrl+E"
# A busy machine may drop the key while the installer takes back its window; once
# it installs, a key more only reaches its progress page.
install() {
    click "$setup" 10 10 2>/dev/null && send_keys "$setup" Return 2>/dev/null
    poll 5 test -e "$installed/media/lundek.wav"
}
poll 60 install || fail "the installer did not install once the program was closed"
# The finish page starts the program, which then runs for the uninstaller.
finish() {
    click "$setup" 10 10 2>/dev/null && send_keys "$setup" Return 2>/dev/null
    poll 2 window_visible Pirrow >/dev/null
}
poll 30 finish || fail "the finish page did not start the program"
wait "$gui" || fail "the shown install ended with status $?"
win=$(window_visible Pirrow)
win=${win%%$'\n'*}
wait_picture "$win" 16 $((top + 48)) "$installed/media/pirrow3.bmp"
# Nor does the uninstaller, as the Apps list starts it: its copy in %TEMP% goes
# on alone, and is waited for before the program ends.
wine_run timeout 60 wine "$installed/uninstall.exe" /S || fail "the uninstaller did not start"
poll 60 uninstaller_ended || fail "the uninstaller's copy is still running"
still_installed() {
    diff -r -x uninstall.exe "$folder" "$installed" >"$work/installed.diff" \
        || fail "an uninstall while the program ran changed it: $(head -n 5 "$work/installed.diff")"
    [[ -f $installed/uninstall.exe ]] || fail "an uninstall while the program ran took the uninstaller away"
    [[ -f $shortcut ]] || fail "an uninstall while the program ran took the shortcut away"
    # Once in a while, on a busy machine, reg finds nothing in a registry that holds the entry.
    poll 20 registry_value InstallLocation >/dev/null || fail "an uninstall while the program ran took the Apps entry away"
}
still_installed

send_keys "$win" ctrl+e
poll 20 window_hidden Pirrow || fail "the installed program did not end on Ctrl+E"
wine_run timeout 30 wineserver -w || fail "Wine's processes did not end with the program"
still_installed

wine_run timeout 60 wine "$installed/uninstall.exe" /S || fail "the silent uninstall failed"
# It goes on in its copy in %TEMP%, and removes the Apps entry last.
poll 60 no_entry || fail "the uninstall left the Apps entry"
[[ ! -e $shortcut ]] || fail "the uninstall left the shortcut"
[[ ! -e $installed ]] || fail "the uninstall left $installed: $(ls -R "$installed")"
drive_as_before "the uninstall"
