#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds a static Qt for 64-bit Windows from Debian's own qt6-base source, with
# only what the program and its tests use, and prints the folder it is installed in.
# The build takes about 50 CPU-minutes, so it is kept outside the checkout in a
# folder named after the Qt version and the configure options, and reused; a
# second build started meanwhile waits for the first and takes its result.
# DORNAVEY_QT_JOBS sets how many compilers run at once (every core unless set),
# as for the web build.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec 3>&1 1>&2   # everything but the prefix goes to stderr

"$here/../install-deps.sh" windows
debian_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_version=${debian_version%%[+-]*}
qt_version=${qt_version#*:}

# The Linux Qt's code generators stand in for the Windows ones, so the two must match.
options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    # Debian's source leaves out src/3rdparty/wintab, which tablet events need.
    -DFEATURE_tabletevent=OFF
    # Without Direct2D, DirectWrite 3 leaves the font database unlinked.
    -DFEATURE_direct2d=OFF
    -DFEATURE_directwrite3=OFF
)
# The licence line says nothing of how Qt is built: a Qt built before it stays valid.
key=$(printf '%s\n' "$debian_version" "${options[@]}" \
    | cat - <(grep -v '^# SPDX-License-Identifier:' "$here/mingw64.cmake") | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/dornavey-animation
prefix=$cache/qt-$qt_version-mingw64-$key

mkdir -p "$cache"
exec 9>"$prefix.lock"
flock 9
if [[ ! -f $prefix/.complete ]]; then
    work=$cache/qt-$qt_version-mingw64-$key.work
    rm -rf "$work" "$prefix"
    mkdir -p "$work" "$prefix"

    source_dir=$("$here/../qt/fetch-source.sh")

    # Qt's own toolchain file loads this one by its path, so it lives with the Qt.
    cp "$here/mingw64.cmake" "$prefix/mingw64.cmake"
    cmake -S "$source_dir" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}"
    cmake --build "$work/build" --parallel "${DORNAVEY_QT_JOBS:-$(nproc)}"
    cmake --install "$work/build"
    rm -rf "$work"
    touch "$prefix/.complete"
fi
echo "$prefix" >&3
