# SPDX-License-Identifier: MIT
# Sourced by the installer's cases as `source installer_lib.sh SETUP.EXE FOLDER`:
# the installer, the laid-out program folder it installs, and what a case asks
# of the Wine prefix it installs into.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh" "$1"
installer=$1
folder=${2:?usage: $0 SETUP.EXE FOLDER}
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dornavey Animation'

# windows_path VARIABLE: the value of a Windows environment variable.
windows_path() {
    wine_run timeout 30 wine cmd /c "echo %$1%" | tr -d '\r'
}

unix_path() {
    wine_run timeout 30 winepath -u "$1"
}

# registry_value NAME: a value of the Apps entry; fails when there is none.
# reg writes in the ANSI code page: a value it cannot spell holds question marks.
registry_value() {
    wine_run timeout 30 wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' \
        | sed -n "s/^ *$1 \+REG_[A-Z_]\+ \+//p" | grep .
}

no_entry() {
    ! wine_run timeout 30 wine reg query "$key" >/dev/null 2>&1
}

# uninstaller_ended: no copy of an NSIS uninstaller runs in the case's Wine prefix.
uninstaller_ended() {
    local pid
    for pid in $(pgrep -f '~nsu' || true); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$wine_prefix" && return 1
    done
    return 0
}

# uninstall FOLDER: the silent uninstall of the copy in FOLDER (a Unix path), as
# the Apps list starts it; it goes on in its copy in %TEMP%, which is waited for.
uninstall() {
    wine_run timeout 60 wine "$1/uninstall.exe" /S || fail "the uninstaller in $1 did not start"
    poll 60 uninstaller_ended || fail "the uninstaller's copy is still running"
}

# The whole C: drive but the temporary folders. Windows deletes the copy that an
# NSIS uninstaller runs from, in %TEMP%, at the next restart.
drive_files() {
    (cd "$wine_prefix/drive_c" && find . \( -ipath './users/*/temp' -o -ipath './windows/temp' \) -prune -o -print) | sort
}

# drive_as_before WHAT: the drive holds what it held when the case saved before.txt.
drive_as_before() {
    drive_files >"$work/after.txt"
    diff "$work/before.txt" "$work/after.txt" >"$work/left.diff" \
        || fail "$1 did not leave the drive as it found it: $(head -n 10 "$work/left.diff")"
}

# installed_as_laid_out UNIX_FOLDER: the program, its media and the licences, as laid out.
installed_as_laid_out() {
    diff -r -x uninstall.exe "$folder" "$1" >"$work/installed.diff" \
        || fail "the files in $1 differ from $folder: $(head -n 5 "$work/installed.diff")"
}

shortcut_path() {
    unix_path "$(windows_path APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs\\Dornavey Animation.lnk"
}
