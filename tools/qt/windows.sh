# SPDX-License-Identifier: MIT
# Sourced by tools/qt/target.sh: Qt for 64-bit Windows, cross-built with MinGW-w64,
# with only what the program and its tests use.
qt_platform=mingw64
qt_inside=
qt_toolchain=$(cd "$qt_tools/../windows" && pwd)/mingw64.cmake
# The Linux Qt's code generators stand in for the Windows ones, so the two must match.
qt_options=(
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

qt_key_inputs() {
    printf '%s\n' "$qt_debian_version" "${qt_options[@]}"
    # The licence line says nothing of how Qt is built: a Qt built before it stays valid.
    grep -v '^# SPDX-License-Identifier:' "$qt_toolchain"
}

qt_environment() { :; }

# Qt's own toolchain file loads this one by its path, so it lives with the Qt.
qt_prepare() {
    cp "$qt_toolchain" "$qt_prefix/mingw64.cmake"
    qt_build_options=(-DCMAKE_TOOLCHAIN_FILE="$qt_prefix/mingw64.cmake")
}
