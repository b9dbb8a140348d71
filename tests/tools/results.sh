#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The scripts whose standard output other scripts take as a folder print that
# folder alone, one line, with everything else on standard error. tools/test.sh
# runs this after the web and Windows tests, so the Qt builds are at hand and
# each script only finds what it made; tests/tools/fetch-source.sh covers the
# path that fetches Qt's source.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mktemp "${TMPDIR:-/tmp}/dornavey-results.XXXXXX")
trap 'rm -f "$out"' EXIT

# script and its arguments | a file that the folder it prints holds
cases=(
    "tools/qt/build-qt.sh windows|lib/cmake/Qt6/qt.toolchain.cmake"
    "tools/qt/build-qt.sh web|lib/cmake/Qt6/qt.toolchain.cmake"
    "tools/web/build.sh|index.html"
    "tools/qt/fetch-source.sh|.unpacked"
)
failed=0
for row in "${cases[@]}"; do
    read -ra command <<<"${row%%|*}"
    script=${row%%|*}
    marker=${row#*|}
    status=0
    timeout 3600 "$top/${command[0]}" "${command[@]:1}" >"$out" || status=$?
    if ((status != 0)); then
        echo "FAIL: $script ended with status $status" >&2
        failed=1
    elif [[ $(wc -l <"$out") -ne 1 || ! -f $(<"$out")/$marker ]]; then
        echo "FAIL: $script printed, instead of one folder that holds $marker:" >&2
        head -n 20 "$out" >&2
        failed=1
    fi
done
exit $failed
