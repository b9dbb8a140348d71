#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# usage: installer_second_folder.sh SETUP.EXE FOLDER
# Installed twice, the program is in one folder with one Apps entry and one
# shortcut: a second silent install keeps the first one's folder; one into
# another folder (/D=) removes the first copy, with the folder that its install
# made, and changes nothing while that copy runs; and the uninstaller of a copy
# left elsewhere, as an earlier installer left them, takes neither the entry
# nor the shortcut of the copy installed since.
source "$(dirname "$0")/installer_lib.sh" "$@"

start_x
drive_files >"$work/before.txt"

wine_run timeout 120 wine "$installer" /S || fail "the first silent install failed"
first=$(registry_value InstallLocation) || fail "the install made no Apps entry"
first_unix=$(unix_path "$first")
wine_run timeout 120 wine "$installer" /S || fail "the second silent install failed"
[[ $(registry_value InstallLocation) == "$first" ]] \
    || fail "a second silent install went to $(registry_value InstallLocation), not to $first"
installed_as_laid_out "$first_unix"
cp -a "$first_unix" "$work/left-copy"

second='C:\Games\Dornavey'
second_unix=$(unix_path "$second")
# While the first copy runs, an install elsewhere changes nothing and says so.
start_program "$first_unix/dornavey-animation.exe" "$first_unix"
win=$(wait_window Pirrow 30)
status=0
wine_run timeout 120 wine "$installer" /S "/D=$second" || status=$?
((status == 2)) || fail "an install into $second while the first copy ran ended with status $status"
[[ ! -e $second_unix ]] || fail "an install into $second while the first copy ran made $second"
[[ $(registry_value InstallLocation) == "$first" ]] \
    || fail "an install into $second while the first copy ran moved the Apps entry"
installed_as_laid_out "$first_unix"
send_keys "$win" ctrl+e
wait_exit 20
wine_run timeout 30 wineserver -w || fail "Wine's processes did not end with the program"

wine_run timeout 120 wine "$installer" /S "/D=$second" || fail "the silent install into $second failed"
[[ $(registry_value InstallLocation) == "$second" ]] \
    || fail "the install into $second left the Apps entry on $(registry_value InstallLocation)"
installed_as_laid_out "$second_unix"
[[ ! -e $first_unix ]] || fail "the install into $second left the first copy: $(ls "$first_unix")"
[[ ! -e ${first_unix%/*} ]] || fail "the install into $second left ${first%\\*}, which the first install made"

# The shortcut starts the one copy there is now.
shortcut=$(shortcut_path)
wine_run timeout 30 wine start /unix "$shortcut" || fail "Wine cannot start the shortcut"
win=$(poll 30 window_visible Pirrow) || fail "the shortcut showed no window \"Pirrow\""
win=${win%%$'\n'*}
send_keys "$win" ctrl+e
poll 20 window_hidden Pirrow || fail "the program did not end on Ctrl+E"
wine_run timeout 30 wineserver -w || fail "Wine's processes did not end with the program"

mkdir -p "${first_unix%/*}"
mv "$work/left-copy" "$first_unix"
uninstall "$first_unix"
[[ ! -e $first_unix/uninstall.exe ]] || fail "the uninstaller of the copy left in $first did not run"
[[ $(registry_value InstallLocation) == "$second" ]] \
    || fail "the uninstaller of the copy left in $first took the Apps entry of the copy in $second"
[[ -f $shortcut ]] || fail "the uninstaller of the copy left in $first took the shortcut of the copy in $second"
# The folder above it is this case's own.
rmdir "${first_unix%/*}"

uninstall "$second_unix"
poll 60 no_entry || fail "the uninstall of the copy in $second left the Apps entry"
[[ ! -e $shortcut ]] || fail "the uninstall of the copy in $second left the shortcut"
drive_as_before "the uninstall of the copy in $second"
