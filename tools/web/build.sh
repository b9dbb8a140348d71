#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the toy as a web page on Debian 12: installs what is missing, builds Qt
# for WebAssembly once per machine (tools/qt/build-qt.sh), and lays out
# build-web/site/, the folder of static files that any web server can serve.
# Prints that folder. Extra arguments go to the CMake configure step.
set -euo pipefail
source "$(dirname "$0")/../usage.sh"
usage="tools/web/build.sh [-DNAME=VALUE...]"
answer_help "$@"
for argument; do
    [[ $argument == -D?* || $argument == -U?* ]] || refuse "unknown argument $argument"
done
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${DORNAVEY_WEB_BUILD:-$top/build-web}
site=$build/site

"$top/tools/qt/build-qt.sh" web >/dev/null
. "$top/tools/qt/target.sh" web

# A build folder keeps the Qt it was first made with: one made with another Qt
# (its options changed) is made afresh.
if [[ $(cat "$build/program/qt-prefix" 2>/dev/null) != "$qt_prefix" ]]; then
    rm -rf "$build/program"
    mkdir -p "$build/program"
    echo "$qt_prefix" >"$build/program/qt-prefix"
fi

# The build-time generators run here, so they are built for this machine.
host=$build/host-generators
cmake -S "$top/generators" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$host" --parallel >&2

DORNAVEY_QT=$qt_prefix cmake -S "$top" --preset web -B "$build/program" \
    -DDORNAVEY_HOST_TOOLS_DIR="$host/bin" "$@" >/dev/null
cmake --build "$build/program" --parallel >&2
rm -rf "$site"
cmake --install "$build/program" --prefix "$site" >/dev/null
echo "$site"
