#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the program with its demo media, and starts it.
set -euo pipefail
source "$(dirname "$0")/usage.sh"
usage="tools/run.sh"
answer_help "$@"
(($# == 0)) || refuse "takes no arguments"
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh" run
cmake -S "$top" --preset release >/dev/null
cmake --build "$top/build" --parallel "$(nproc)"
exec "$top/build/bin/dornavey-animation"
