#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installing the tests' sound servers must leave a desktop's own sound as it was.
# A fresh Debian 12 root is given one sound server, as a desktop that plays
# through it has: PulseAudio (as Xfce and KDE have) or PipeWire (as GNOME has).
# tools/install-deps.sh then adds the other for the tests. At the next login
# the same user services must start as before: the desktop's own, and none of
# the other's, which would race it for the sound socket. Needs root for the
# chroot; uses sudo when not root.
set -euo pipefail
[[ $(id -u) -eq 0 ]] || exec sudo "$0" "$@"
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/tools/root.sh"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
work=$(mktemp -d "${TMPDIR:-/tmp}/dornavey-sound-servers.XXXXXX")
trap 'root_close; rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM

# What starts at a login: the links of the user services that every user gets.
login_services() {
    (cd "$root/etc/systemd/user" 2>/dev/null && find . -type l | sort) || true
}

# try_desktop NAME PACKAGE...: a desktop whose sound server is PACKAGE..., then the tests' servers.
try_desktop() {
    local name=$1 before after
    shift
    root_open "$work/root" || fail "no fresh Debian 12 root"
    root_bind "$top" || fail "could not bind $top into the root"
    apt_in_root update >"$work/apt.log" 2>&1 || fail "apt-get update: $(tail -n 5 "$work/apt.log")"
    apt_in_root install --no-install-recommends "$@" >>"$work/apt.log" 2>&1 \
        || fail "could not install $name: $(tail -n 5 "$work/apt.log")"
    before=$(login_services)
    grep -q "/$1\.service$" <<<"$before" || fail "Debian's $name left no user service to start at a login:
$before"
    {
        flock -w 900 8 || fail "another run has held $root_archives.lock for 15 minutes"
        in_root "$top/tools/install-deps.sh" sound >"$work/install.log" 2>&1 \
            || fail "tools/install-deps.sh sound: $(tail -n 20 "$work/install.log")"
    } 8>"$root_archives.lock"
    in_root dpkg-query -W pulseaudio pipewire-pulse >/dev/null 2>&1 \
        || fail "tools/install-deps.sh sound did not install both servers"
    after=$(login_services)
    [[ $after == "$before" ]] || fail "on a desktop with $name, installing the tests' sound servers" \
        "changed what starts at a login:
$(diff <(echo "$before") <(echo "$after") | sed -n 's/^[<>]/&/p')"
    root_close || fail "could not remove the root"
}

try_desktop PulseAudio pulseaudio
try_desktop PipeWire pipewire pipewire-pulse wireplumber
echo "Installing the tests' sound servers left a desktop's own, PulseAudio or PipeWire, to start alone at a login"
