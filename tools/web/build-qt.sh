#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Qt for WebAssembly from Debian's Qt source once per machine, into a
# cache folder keyed by the Qt version, the compiler's version and the options,
# and prints the folder that holds it. A finished folder is reused as it is; a
# second build started meanwhile waits for the first and takes its result.
# DORNAVEY_QT_JOBS sets how many compilers run at once (every core unless set),
# as for the Windows build.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/../install-deps.sh" web
. "$here/qt-env.sh"

mkdir -p "$(dirname "$qt_web")"
exec 9>"$qt_web.lock"
flock 9
if [[ -f "$qt_web/.built" ]]; then
    echo "$qt_web"
    exit 0
fi

source_dir=$("$here/../qt/fetch-source.sh")
rm -rf "$qt_web" "$qt_web.work"
make_emsdk_layout
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
cmake -S "$source_dir" -B "$qt_web.work" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$EMSCRIPTEN/cmake/Modules/Platform/Emscripten.cmake" \
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake" \
    -DCMAKE_INSTALL_PREFIX="$qt_web_prefix" \
    "${qt_options[@]}" >&2
cmake --build "$qt_web.work" --parallel "${DORNAVEY_QT_JOBS:-$(nproc)}" >&2
cmake --install "$qt_web.work" >&2
rm -rf "$qt_web.work"
touch "$qt_web/.built"
echo "$qt_web"
