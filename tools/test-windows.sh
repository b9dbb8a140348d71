#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Windows program with its tests (tools/windows/build.sh, which builds
# Qt for Windows once per machine) and runs them under Wine: the unit tests and
# the end-to-end cases, each with a Wine prefix and an X server of its own.
set -euo pipefail
source "$(dirname "$0")/usage.sh"
usage="tools/test-windows.sh"
answer_help "$@"
(($# == 0)) || refuse "takes no arguments"
top=$(cd "$(dirname "$0")/.." && pwd)
export DORNAVEY_WINDOWS_BUILD="${DORNAVEY_WINDOWS_BUILD:-$top/build-windows}"
"$top/tools/install-deps.sh" windows-test
"$top/tools/windows/build.sh" -DBUILD_TESTING=ON
cd "$DORNAVEY_WINDOWS_BUILD"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
