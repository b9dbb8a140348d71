# SPDX-License-Identifier: MIT
# Sourced by tools/qt/target.sh: Qt for WebAssembly, built with Debian's Emscripten,
# and the environment that Debian's Emscripten and Qt's wasm tooling need to work
# together, for Qt's build and for every build against it.
qt_platform=wasm
qt_inside=/qt
# Only what the program uses. OpenGL stays: the wasm compositor draws through WebGL.
# Every visitor downloads the code, so it is compiled for size, which shows in
# no frame's time (tools/bench/web); Qt's link-time optimisation would make it
# smaller still, but the Emscripten of Debian 12 then links a program that
# fails as it starts. Of the parts the program never uses, those left out are
# the ones that stay in the download otherwise: the MIME database, which is
# data, and the widgets and text formats that Qt's own code refers to.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_thread=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF
    -DFEATURE_optimize_size=ON
    -DFEATURE_mimetype_database=OFF -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF
    -DFEATURE_textmarkdownwriter=OFF -DFEATURE_pdf=OFF -DFEATURE_jpeg=OFF -DFEATURE_style_stylesheet=OFF
    -DFEATURE_graphicsview=OFF -DFEATURE_mdiarea=OFF -DFEATURE_dockwidget=OFF -DFEATURE_filedialog=OFF
    -DFEATURE_fontdialog=OFF -DFEATURE_colordialog=OFF -DFEATURE_gestures=OFF
    -DFEATURE_testlib=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF
)

qt_key_inputs() {
    local emscripten_version
    emscripten_version=$(dpkg-query -W -f='${Version}' emscripten)
    printf '%s\n' "$qt_version" "$emscripten_version" "${qt_options[@]}"
}

# Qt reads the compiler's place and version from an emsdk's layout: a .emscripten
# file naming the root below $EMSDK, and emcc with the cmake folder in that root.
qt_environment() {
    export EMSDK="$qt_folder/emsdk"
    export EMSCRIPTEN=/usr/share/emscripten
    # Debian's library cache is frozen and shared; each build gets a copy of its own.
    export EM_CACHE="$qt_folder/emcache"
    # The node on the path need not be Debian's, which is the one that finds node-acorn.
    export NODE_PATH=/usr/share/nodejs
}

qt_prepare() {
    local multiarch
    multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
    mkdir -p "$EMSDK/upstream/emscripten" "$EM_CACHE"
    echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" >"$EMSDK/.emscripten"
    ln -sfn /usr/bin/emcc "$EMSDK/upstream/emscripten/emcc"
    ln -sfn "$EMSCRIPTEN/cmake" "$EMSDK/upstream/emscripten/cmake"
    cp -a "$EMSCRIPTEN/cache/." "$EM_CACHE/"
    qt_build_options=(
        -DCMAKE_TOOLCHAIN_FILE="$EMSCRIPTEN/cmake/Modules/Platform/Emscripten.cmake"
        -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
        -DQT_HOST_PATH=/usr
        -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake"
    )
}
