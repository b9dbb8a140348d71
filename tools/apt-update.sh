#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Refreshes the package lists. Other builds on the same machine may be
# installing at the same time, and the lists' lock cannot be waited for, only retried.
set -euo pipefail
source "$(dirname "$0")/usage.sh"
usage="tools/apt-update.sh"
answer_help "$@"
(($# == 0)) || refuse "takes no arguments"
# Callers capture other scripts' results from standard output: apt's progress is no result.
exec >&2
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
for attempt in $(seq 60); do
    "${as_root[@]}" apt-get update -q && exit 0
    sleep 15
done
exit 1
