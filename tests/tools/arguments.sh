#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every script of tools/ answers --help with its usage on standard output and
# status 0, and refuses an option it does not know with its usage on standard
# error and status 2, both before it installs, builds or starts anything: the
# commands that would do so stand here for the real ones and only note that
# they were called.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/dornavey-arguments.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for command in apt-get cmake ctest ninja make sudo debootstrap dpkg-buildpackage chroot taskset \
    Xvfb wine python3 emcc; do
    printf '#!/bin/sh\necho "%s $*" >>"%s"\nexit 1\n' "$command" "$work/called" >"$work/bin/$command"
    chmod +x "$work/bin/$command"
done

failed=0
check() {
    echo "FAIL: $1: $2" >&2
    failed=1
}
scripts=$(cd "$top" && find tools -name '*.sh' -type f -perm -u+x | LC_ALL=C sort)
[[ -n $scripts ]] || { echo "FAIL: no scripts in $top/tools" >&2; exit 1; }
for script in $scripts; do
    rm -f "$work/called"
    status=0
    PATH=$work/bin:$PATH timeout 20 "$top/$script" --help >"$work/out" 2>"$work/err" </dev/null || status=$?
    ((status == 0)) || check "$script" "--help ended with status $status: $(head -c 300 "$work/err")"
    [[ $(head -n 1 "$work/out") == "usage: $script"* ]] \
        || check "$script" "--help printed no usage line first: $(head -n 2 "$work/out")"
    [[ ! -s $work/called ]] || check "$script" "--help called $(head -n 3 "$work/called")"

    rm -f "$work/called"
    status=0
    PATH=$work/bin:$PATH timeout 20 "$top/$script" --no-such-option >"$work/out" 2>"$work/err" </dev/null \
        || status=$?
    ((status == 2)) || check "$script" "an unknown option ended with status $status, not 2"
    grep -q "^usage: $script" "$work/err" || check "$script" "an unknown option gave no usage on standard error"
    [[ ! -s $work/out ]] || check "$script" "an unknown option printed on standard output: $(head -n 2 "$work/out")"
    [[ ! -s $work/called ]] || check "$script" "an unknown option called $(head -n 3 "$work/called")"
done
((failed == 0)) || exit 1
echo "$(wc -w <<<"$scripts") scripts of tools/ answer --help and refuse an unknown option, calling nothing"
