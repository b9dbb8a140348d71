#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds a static Qt for Windows or for WebAssembly from Debian's own qt6-base
# source, with only what the program uses, and prints the folder it is installed
# in. A build takes 50 CPU-minutes or more, so it is kept outside the checkout
# (tools/qt/target.sh says where) and reused; a second build started meanwhile
# waits for the first and takes its result. DORNAVEY_QT_JOBS sets how many
# compilers run at once (every core unless set).
set -euo pipefail
source "$(dirname "$0")/../usage.sh"
usage="tools/qt/build-qt.sh windows|web"
answer_help "$@"
(($# == 1)) && [[ $1 == windows || $1 == web ]] || refuse "names one target, windows or web"
here=$(cd "$(dirname "$0")" && pwd)
target=$1
exec 3>&1 1>&2   # everything but the prefix goes to stderr

"$here/../install-deps.sh" "$target"
. "$here/target.sh" "$target"
debian_qt=${qt_debian_version#*:}
debian_qt=${debian_qt%%[+-]*}
if [[ $debian_qt != "$qt_version" ]]; then
    echo "Debian's qt6-base-dev is Qt $debian_qt, but tools/qt/version.sh names Qt $qt_version:" \
        "the cross build runs Debian's moc, rcc and uic, so the two must be the same Qt."
    exit 1
fi

# The Windows Qt was once marked .complete; a folder so marked is as finished as
# one marked now, and taking it for unfinished would rebuild it for most of an hour.
finished() {
    [[ -f $qt_folder/.built || -f $qt_folder/.complete ]]
}

mkdir -p "$(dirname "$qt_folder")"
exec 9>"$qt_folder.lock"
flock 9
if ! finished; then
    work=$qt_folder.work
    rm -rf "$work" "$qt_folder"
    mkdir -p "$work" "$qt_prefix"
    source_dir=$("$here/fetch-source.sh")
    qt_prepare
    cmake -S "$source_dir" -B "$work" -G Ninja -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
        "${qt_build_options[@]}" "${qt_options[@]}"
    cmake --build "$work" --parallel "${DORNAVEY_QT_JOBS:-$(nproc)}"
    cmake --install "$work"
    rm -rf "$work"
    touch "$qt_folder/.built"
fi
echo "$qt_prefix" >&3
