#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Unpacks Debian's qt6-base source package, the Qt that the Linux build uses,
# into the per-machine cache once, and prints the folder that holds it. The
# cross builds of Qt start from it. The source entries are the machine's own
# Debian entries with their type changed, so no archive is named here.
set -euo pipefail
source "$(dirname "$0")/../usage.sh"
usage="tools/qt/fetch-source.sh"
answer_help "$@"
(($# == 0)) || refuse "takes no arguments"
. "$(dirname "$0")/version.sh"
version=$qt_version
cache="${XDG_CACHE_HOME:-$HOME/.cache}/dornavey-animation"
target="$cache/qt6-base-$version-source"
mkdir -p "$cache"

as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)

exec 9>"$cache/qt6-base-$version-source.lock"
flock 9
if [[ -f "$target/.unpacked" ]]; then
    echo "$target"
    exit 0
fi

add_source_entries() {
    local codename list copy
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    # Someone may have listed them already under another name.
    grep -lqs '^Types:.*deb-src' /etc/apt/sources.list.d/*.sources && return
    for list in /etc/apt/sources.list.d/*.sources; do
        [[ -e "$list" ]] || continue
        grep -Eq "^Suites:.*\b$codename\b" "$list" || continue
        copy="${list%.sources}-deb-src.sources"
        [[ -e "$copy" ]] && continue
        sed -E 's/^Types:.*/Types: deb-src/' "$list" | "${as_root[@]}" tee "$copy" >/dev/null
    done
    if [[ -f /etc/apt/sources.list ]] && grep -q '^deb ' /etc/apt/sources.list \
        && [[ ! -e /etc/apt/sources.list.d/sources-list-deb-src.list ]]; then
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list \
            | "${as_root[@]}" tee /etc/apt/sources.list.d/sources-list-deb-src.list >/dev/null
    fi
}

if ! apt-cache showsrc qt6-base 2>/dev/null | grep -q "^Version: $version"; then
    add_source_entries
    "$(dirname "$0")/../apt-update.sh"
fi
"$(dirname "$0")/../install-deps.sh" qt-source >&2

work=$(mktemp -d "$cache/qt6-base-source.XXXXXX")
trap 'rm -rf "$work"' EXIT
package=$(apt-cache showsrc qt6-base | sed -n "s/^Version: \($version[^ ]*\)$/\1/p" | sort -V | tail -n1)
(cd "$work" && apt-get source -q "qt6-base=$package" >&2)
rm -rf "$target"
mv "$work/qt6-base-$version"*/ "$target"
touch "$target/.unpacked"
echo "$target"
