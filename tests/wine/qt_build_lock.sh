#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# usage: qt_build_lock.sh windows|web
# Two first builds of a target's Qt at once, as two checkouts on one machine start
# them: the second waits for the first and takes its result, each prints only the
# folder, and the compilers run as many at once as DORNAVEY_QT_JOBS says. Then a
# Qt that an earlier checkout finished, and marked as it did, is taken as it is.
# In a cache of the test's own, with Qt's source already unpacked there and a
# stand-in for CMake that notes its calls and holds the first build until the
# test lets it go.
set -euo pipefail
target=${1:?usage: $0 windows|web}
top=$(cd "$(dirname "$0")/../.." && pwd)
script=$top/tools/qt/build-qt.sh
. "$top/tools/qt/version.sh"
. "$top/tests/support/processes.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/dornavey-qtlock.XXXXXX")
pids=()
finish() {
    stop_processes "${pids[@]}"
    rm -rf "$work"
}
trap finish EXIT
fail() {
    echo "FAIL: $*" >&2
    for log in "$work"/*.err; do
        echo "--- $(basename "$log"):" >&2
        tail -n 5 "$log" >&2
    done
    exit 1
}
poll() {
    local i
    for ((i = 0; i < $1 * 20; i++)); do
        "${@:2}" && return 0
        sleep 0.05
    done
    return 1
}

source_dir=$work/cache/dornavey-animation/qt6-base-$qt_version-source
mkdir -p "$work/bin" "$source_dir"
touch "$source_dir/.unpacked"
cat >"$work/bin/cmake" <<STANDIN
#!/usr/bin/env bash
echo "\$*" >>"$work/calls"
if [[ \$1 == --build ]]; then
    touch "$work/building"
    for ((i = 0; i < 1200; i++)); do
        [[ -e $work/go ]] && exit 0
        sleep 0.05
    done
    exit 1
fi
STANDIN
chmod +x "$work/bin/cmake"

build() {
    PATH="$work/bin:$PATH" XDG_CACHE_HOME="$work/cache" DORNAVEY_QT_JOBS=3 \
        timeout 120 "$script" "$target" >"$work/$1.out" 2>"$work/$1.err"
}
build first &
pids+=($!)
poll 60 test -e "$work/building" || fail "the first build did not reach its compilers"
build second &
pids+=($!)
# second_held: the second build waits for the lock (flock is a process of its
# own while it waits), or has gone on to configure Qt itself.
second_held() {
    local pid
    for pid in $(pgrep -x flock || true); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "XDG_CACHE_HOME=$work/cache" && return 0
    done
    (($(grep -c '^-S ' "$work/calls") > 1))
}
poll 60 second_held || fail "the second build neither waited nor built"
[[ ! -s $work/second.out ]] || fail "the second build finished while the first was compiling"
touch "$work/go"
wait "${pids[0]}" || fail "the first build failed"
wait "${pids[1]}" || fail "the second build failed"
pids=()

prefix=$(<"$work/first.out")
[[ $(wc -l <"$work/first.out") == 1 && -d $prefix && $prefix == "$work/cache/dornavey-animation/"* ]] \
    || fail "the first build printed more than its folder: $(head -c 300 "$work/first.out")"
cmp -s "$work/first.out" "$work/second.out" \
    || fail "the second build printed $(head -c 300 "$work/second.out"), not $prefix"
builds=$(grep -c '^--build ' "$work/calls")
((builds == 1)) || fail "Qt was compiled $builds times"
grep -q '^--build .* --parallel 3$' "$work/calls" \
    || fail "DORNAVEY_QT_JOBS=3 was not followed: $(grep '^--build' "$work/calls")"

# The marker that every build writes now, put back to the one the Windows Qt once had.
markers=("$work"/cache/dornavey-animation/qt-*/.built)
[[ ${#markers[@]} == 1 && -f ${markers[0]} ]] || fail "the build left no .built beside its Qt"
mv "${markers[0]}" "$(dirname "${markers[0]}")/.complete"
build earlier || fail "the build after the earlier checkout's failed"
cmp -s "$work/first.out" "$work/earlier.out" \
    || fail "after the earlier checkout's build it printed $(head -c 300 "$work/earlier.out"), not $prefix"
builds=$(grep -c '^--build ' "$work/calls")
((builds == 1)) || fail "a Qt that an earlier checkout finished was compiled again"
echo "one $target build, the second waited for it, and an earlier checkout's Qt was taken"
