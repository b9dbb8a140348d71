#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a user unpacks on Windows (which the installer installs as it is:
# tests/wine/installer.sh), and what the web page serves,
# carries in licences/ the texts of everything in it: the program's own, Qt's
# LGPL-3.0 with the GPL-3.0 it builds on, one for each library that the static
# Qt bundled, and the compiler's runtime. tools/test.sh runs this after the
# web and Windows tests, which build the zip, the installer and the site.
set -euo pipefail
shopt -s nullglob
top=$(cd "$(dirname "$0")/../.." && pwd)
windows=${DORNAVEY_WINDOWS_BUILD:-$top/build-windows}
web=${DORNAVEY_WEB_BUILD:-$top/build-web}
work=$(mktemp -d "${TMPDIR:-/tmp}/dornavey-licences.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

zip=$(ls "$windows"/dornavey-animation-*-windows-x86_64.zip)
cmake -E tar tf "$zip" | sed "s|^\./||" >"$work/zip.list"
find "$web/site" -type f -printf '%P\n' >"$work/site.list"
windows_qt=$("$top/tools/qt/build-qt.sh" windows 2>/dev/null)
web_qt=$("$top/tools/qt/build-qt.sh" web 2>/dev/null)

# bundle | Qt it was built with | the runtime's texts
cases=(
    "zip|$windows_qt|mingw-w64.txt gcc-runtime.txt"
    "site|$web_qt|emscripten.txt musl.txt"
)
for row in "${cases[@]}"; do
    IFS='|' read -r bundle qt runtime <<<"$row"
    list=$work/$bundle.list
    wanted=(dornavey-animation.txt qt/LGPL-3.0-only.txt qt/GPL-3.0-only.txt README.txt $runtime)
    for text in "${wanted[@]}"; do
        grep -qx "licences/$text" "$list" || fail "the $bundle has no licences/$text"
    done
    [[ -f $qt/lib/libQt6Core.a ]] || fail "no static Qt in $qt"
    for library in "$qt"/lib/libQt6Bundled*.a; do
        name=$(basename "$library" .a)
        name=${name#libQt6Bundled}
        grep -qi "^licences/qt/${name}[^/]*\.txt$" "$list" \
            || fail "the $bundle has no licence for $name, which its Qt bundles"
    done
done
exit $failed
