#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tools/qt/fetch-source.sh on a machine that has never had Qt's source: a fresh
# Debian 12 root, with no deb-src entries and nothing in its cache. The Qt
# builds take its standard output as the source folder, so that output must be
# exactly that folder, on the first run, which fetches and unpacks it, and on
# the next, which finds it. Needs root for the chroot; uses sudo when not root.
set -euo pipefail
[[ $(id -u) -eq 0 ]] || exec sudo "$0" "$@"
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/tools/root.sh"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
work=$(mktemp -d "${TMPDIR:-/tmp}/dornavey-fetch-source.XXXXXX")
trap 'root_close; rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM

root_open "$work/root" || fail "no fresh Debian 12 root"
root_bind "$top" || fail "could not bind $top into the root"
rm -f "$root/etc/apt/sources.list.d/"*
sed -i '/^deb-src /d' "$root/etc/apt/sources.list"
cache=/tmp/cache
. "$top/tools/qt/version.sh"
expected=$cache/dornavey-animation/qt6-base-$qt_version-source

for run in first again; do
    # It installs what unpacking needs into the root, through the shared package cache.
    status=0
    {
        flock -w 900 8 || fail "another run has held $root_archives.lock for 15 minutes"
        timeout 1200 chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
            DEBIAN_FRONTEND=noninteractive HOME=/root XDG_CACHE_HOME=$cache \
            "$top/tools/qt/fetch-source.sh" >"$work/$run.out" 2>"$work/$run.err" || status=$?
    } 8>"$root_archives.lock"
    ((status == 0)) || fail "the $run run ended with status $status: $(tail -n 20 "$work/$run.err")"
    [[ $(wc -l <"$work/$run.out") -eq 1 && $(<"$work/$run.out") == "$expected" ]] \
        || fail "the $run run printed, instead of the one line $expected:
$(head -n 20 "$work/$run.out")"
    [[ -f $root$expected/CMakeLists.txt ]] \
        || fail "after the $run run, $expected does not hold Qt's source"
done
echo "tools/qt/fetch-source.sh printed only $expected, when it fetched Qt's source and when it found it"
