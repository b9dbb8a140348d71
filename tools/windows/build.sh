#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Windows program on Debian 12: installs what is missing, builds the
# static Qt for Windows once per machine (tools/qt/build-qt.sh), and lays out
# build-windows/dornavey-animation/, the program with its media folder beside it,
# its zip and its installer. Extra arguments go to the CMake configure step.
set -euo pipefail
source "$(dirname "$0")/../usage.sh"
usage="tools/windows/build.sh [-DNAME=VALUE...]"
answer_help "$@"
for argument; do
    [[ $argument == -D?* || $argument == -U?* ]] || refuse "unknown argument $argument"
done
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${DORNAVEY_WINDOWS_BUILD:-$top/build-windows}

qt=$("$top/tools/qt/build-qt.sh" windows)

# The build-time generators run here, so they are built for this machine.
host=$build/host-generators
cmake -S "$top/generators" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$host" --parallel

DORNAVEY_QT=$qt cmake -S "$top" --preset windows -B "$build" \
    -DDORNAVEY_HOST_TOOLS_DIR="$host/bin" "$@" >/dev/null
cmake --build "$build" --parallel --target all windows-zip windows-installer
