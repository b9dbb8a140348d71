#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tools/fresh-ci.sh [CPUS [COMMAND...]]: runs .ci/run (or COMMAND, in the
# tree's top folder) as it runs on a new CI machine: as root
# in a fresh Debian 12 root with /proc, /sys and /dev, no display and no sound
# server, on the source as a download has it (no .git): in a checkout the
# committed files, `git archive HEAD`; in a tree without git, every file but the
# build* folders. It has an empty cache of its own, so that both Qt builds
# happen, and is pinned to CPUS (taskset's list; unless given, the last two of
# the cores it may run on). Each line of the run's output goes to
# build-ci/root.*.log with the time it appeared; the whole run's time is
# printed at the end. Uses sudo when not root.
set -euo pipefail
source "$(dirname "$0")/usage.sh"
usage="tools/fresh-ci.sh [CPUS [COMMAND...]]"
answer_help "${1:-}"
(($# == 0)) || [[ $1 =~ ^[0-9]+(-[0-9]+)?(,[0-9]+(-[0-9]+)?)*$ ]] || refuse "CPUS is a list such as 2,3, not $1"
[[ $(id -u) -eq 0 ]] || exec sudo "$0" "$@"
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/tools/cores.sh"
cpus=${1:-$(last_cores 2)}
shift || true
command=("$@")
((${#command[@]} > 0)) || command=(.ci/run)
out=$top/build-ci
mkdir -p "$out"
source "$top/tools/root.sh"
trap root_close EXIT
trap 'exit 1' HUP INT TERM

root_open_bare "$(mktemp -d "$out/root.XXXXXX")"
root_bind /sys /dev /dev/pts /dev/shm
log=$root.log
mkdir "$root/src"
if [[ -e $top/.git ]]; then
    git -C "$top" archive HEAD | tar -xf - -C "$root/src"
    what=$(git -C "$top" rev-parse --short HEAD)
else
    (cd "$top" && find . -mindepth 1 \( -path './build' -o -path './build-*' -o -path ./Testing \) -prune \
        -o -print0 | tar --null --no-recursion -T - -cf -) | tar -xf - -C "$root/src"
    what="$top (no git)"
fi

echo "$(date -u +%T) ${command[*]} of $what on cores $cpus;" \
    "load $(cut -d ' ' -f 1-3 /proc/loadavg)" | tee "$log"
start=$(date +%s)
status=0
taskset -c "$cpus" chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 HOME=/root \
    XDG_CACHE_HOME=/root/ci-cache sh -c 'cd /src && exec "$@"' sh "${command[@]}" </dev/null 2>&1 \
    | while IFS= read -r line; do printf '%(%T)T %s\n' -1 "$line"; done >>"$log" || status=$?
seconds=$(($(date +%s) - start))
echo "$(date -u +%T) status $status after $((seconds / 60)) min $((seconds % 60)) s;" \
    "load $(cut -d ' ' -f 1-3 /proc/loadavg)" | tee -a "$log"
exit "$status"
