# SPDX-License-Identifier: MIT
# Sourced by the web build scripts: where the Qt for WebAssembly lives and the
# environment that Debian's Emscripten and Qt's wasm tooling need to work together.
qt_version=6.4.2
# Only what the program uses. OpenGL stays: the wasm compositor draws through WebGL.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_thread=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF
    -DFEATURE_testlib=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF
)
emscripten_version=$(dpkg-query -W -f='${Version}' emscripten)
qt_key=$(printf '%s\n' "$qt_version" "$emscripten_version" "${qt_options[@]}" | sha256sum | cut -c1-12)
qt_web="${XDG_CACHE_HOME:-$HOME/.cache}/dornavey-animation/qt-$qt_version-wasm-$qt_key"
qt_web_prefix="$qt_web/qt"

# Qt reads the compiler's place and version from an emsdk's layout: a .emscripten
# file naming the root below $EMSDK, and emcc with the cmake folder in that root.
export EMSDK="$qt_web/emsdk"
export EMSCRIPTEN=/usr/share/emscripten
# Debian's library cache is frozen and shared; each build gets a copy of its own.
export EM_CACHE="$qt_web/emcache"
# The node on the path need not be Debian's, which is the one that finds node-acorn.
export NODE_PATH=/usr/share/nodejs

make_emsdk_layout() {
    mkdir -p "$EMSDK/upstream/emscripten" "$EM_CACHE"
    echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" >"$EMSDK/.emscripten"
    ln -sfn /usr/bin/emcc "$EMSDK/upstream/emscripten/emcc"
    ln -sfn "$EMSCRIPTEN/cmake" "$EMSDK/upstream/emscripten/cmake"
    cp -a "$EMSCRIPTEN/cache/." "$EM_CACHE/"
}
