#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# usage: installer_parent_folders.sh SETUP.EXE FOLDER
# The uninstaller removes the folders above the program's that its own install
# made, and no other: not an empty folder that was there before, though an
# install elsewhere made the folder above its own.
source "$(dirname "$0")/installer_lib.sh" "$@"

start_x
music='C:\users\Public\Music'
music_unix=$(unix_path "$music")
# An empty folder that was there before, as a fresh prefix has it.
mkdir -p "$music_unix"
[[ -z $(ls -A "$music_unix") ]] || fail "$music is not empty: $(ls -A "$music_unix")"
drive_files >"$work/before.txt"

# The first install makes %LOCALAPPDATA%\Programs.
wine_run timeout 120 wine "$installer" /S || fail "the silent install failed"
wine_run timeout 120 wine "$installer" /S "/D=$music\\Dornavey" || fail "the silent install into $music failed"
uninstall "$music_unix/Dornavey"
poll 60 no_entry || fail "the uninstall left the Apps entry"
[[ -d $music_unix ]] || fail "the uninstall removed $music, which was there before the install"

# Each folder on the way that the install made.
wine_run timeout 120 wine "$installer" /S '/D=C:\Games\Toys\Dornavey' || fail "the silent install into C:\Games\Toys failed"
uninstall "$(unix_path 'C:\Games\Toys\Dornavey')"
poll 60 no_entry || fail "the uninstall left the Apps entry"
drive_as_before "the uninstalls"
