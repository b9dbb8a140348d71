#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web page (tools/web/build.sh) and tests it in Debian's Chromium,
# in an X server, a sound server and a web server that the tests start.
set -euo pipefail
source "$(dirname "$0")/usage.sh"
usage="tools/test-web.sh"
answer_help "$@"
(($# == 0)) || refuse "takes no arguments"
top=$(cd "$(dirname "$0")/.." && pwd)
build=${DORNAVEY_WEB_BUILD:-$top/build-web}
"$top/tools/install-deps.sh" web-test
site=$("$top/tools/web/build.sh")
bash "$top/tests/wine/qt_build_lock.sh" web >&2
# Debian's Python, which has Debian's Selenium, whatever python3 comes first on the path.
exec /usr/bin/python3 "$top/tests/web/test_page.py" "$site" \
    "$build/program/bin/media" "$build/program/artwork/artwork"
