#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tools/fresh-ci.sh [CPUS [COMMAND...]]: runs .ci/run (or COMMAND, in the
# tree's top folder) as it runs on a new CI machine: as root
# in a fresh Debian 12 root with /proc, /sys and /dev, no display and no sound
# server, on `git archive HEAD` (no .git, as a download has it), with an empty
# cache of its own, so that both Qt builds happen, pinned to CPUS (taskset's
# list; the default is the machine's last two cores). Each line of the run's
# output goes to build-ci/root.*.log with the time it appeared; the whole run's
# time is printed at the end. Uses sudo when not root.
set -euo pipefail
[[ $(id -u) -eq 0 ]] || exec sudo "$0" "$@"
top=$(cd "$(dirname "$0")/.." && pwd)
last=$(($(nproc --all) - 1))
cpus=${1:-$((last - 1)),$last}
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
git -C "$top" archive HEAD | tar -xf - -C "$root/src"

echo "$(date -u +%T) ${command[*]} of $(git -C "$top" rev-parse --short HEAD) on cores $cpus;" \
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
