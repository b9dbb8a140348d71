#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# usage: installer_cjk_folder.sh SETUP.EXE FOLDER
# Installed in a folder whose name Windows' ANSI code page cannot spell, the
# program is there whole, the Apps entry names the folder as it is, and the
# uninstaller knows the shortcut for its own and removes everything.
# Wine cannot start such a shortcut: its link writer keeps the target's path in
# the ANSI code page only ("C:\??\???\..."), beside the item list that holds the
# whole names, and its reader takes the former. Windows resolves the item list.
source "$(dirname "$0")/installer_lib.sh" "$@"

# entry_value NAME: a value of the Apps entry as the registry holds it, which
# reg export writes in UTF-16.
entry_value() {
    local exported=$work/entry.reg
    rm -f "$exported"
    wine_run timeout 30 wine reg export "$key" "$(wine_run winepath -w "$exported")" /y >/dev/null 2>&1 || return 1
    iconv -f UTF-16 -t UTF-8 "$exported" | tr -d '\r' | sed -n "s/^\"$1\"=\"\(.*\)\"\$/\1/p" | sed 's/\\\\/\\/g' | grep .
}

start_x
drive_files >"$work/before.txt"
location='C:\玩具\多那维'
wine_run timeout 120 wine "$installer" /S "/D=$location" || fail "the silent install into $location failed"
[[ $(entry_value InstallLocation) == "$location" ]] \
    || fail "the Apps entry names $(entry_value InstallLocation), not $location"
installed=$(unix_path "$location")
[[ $installed == */玩具/多那维 ]] || fail "the install went to $installed"
installed_as_laid_out "$installed"
shortcut=$(shortcut_path)
[[ -f $shortcut ]] || fail "the Start menu has no shortcut"

uninstall "$installed"
poll 60 no_entry || fail "the uninstall left the Apps entry"
[[ ! -e $shortcut ]] || fail "the uninstall left the shortcut"
drive_as_before "the uninstall"
