#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program and its unit tests from source in a fresh Debian 13 root,
# as someone on Debian 13 would: tools/install-deps.sh installs there what
# Debian 13 names the packages, and the unit tests then run offscreen. The
# source is the tree as it is now, seen in the root at its own path; the build
# lies in the root and goes with it. Needs root for the chroot and its mounts;
# uses sudo when not root.
#
# The root comes from tools/debian-root.sh; the packages that apt fetches
# there are kept beside its pristine root, for the next run.
set -euo pipefail
source "$(dirname "$0")/usage.sh"
usage="tools/test-debian13.sh"
answer_help "$@"
(($# == 0)) || refuse "takes no arguments"
[[ $(id -u) -eq 0 ]] || exec sudo "$0"
top=$(cd "$(dirname "$0")/.." && pwd)
out=${DORNAVEY_DEBIAN13_BUILD:-$top/build-debian13}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
root_release=13
source "$top/tools/root.sh"
trap root_close EXIT
trap 'exit 1' HUP INT TERM
mkdir -p "$out"
log=$out/test.log
root_open "$(mktemp -d "$out/root.XXXXXX")" || fail "no fresh Debian 13 root"
root_bind "$top" || fail "could not bind $top into the root"

# in_build COMMAND: a shell command in the root, as root, its output in the log.
in_build() {
    in_root HOME=/root sh -c "$1" >>"$log" 2>&1 || fail "in Debian 13, $1: $(tail -n 30 "$log")"
}
: >"$log"
# Roots of the release take turns at its package cache.
{
    flock -w 900 8 || fail "another run has held $root_archives.lock for 15 minutes"
    in_build "'$top/tools/install-deps.sh' run"
} 8>"$root_archives.lock"
in_build "cmake -S '$top' -B /build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON"
# The unit tests' targets are the tests that CTest lists in tests/unit/.
tests=$(in_root ctest --test-dir /build/tests/unit -N | sed -n 's/^ *Test *#[0-9]*: *//p' | tr '\n' ' ')
[[ -n $tests ]] || fail "CTest lists no unit tests in /build/tests/unit"
in_build "cmake --build /build --parallel $(nproc) --target dornavey-animation $tests"
in_build "cd /build/tests/unit && ctest --output-on-failure --parallel $(nproc) --timeout 300"
echo "Debian 13 ($(in_root sh -c '. /etc/os-release && echo "$VERSION_ID, $PRETTY_NAME"')):" \
    "built from source with Qt $(in_root dpkg-query -W -f '${Version}' qt6-base-dev | sed 's/[+-].*//')," \
    "and passed its unit tests: $tests"
