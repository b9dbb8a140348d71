#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian 12 or 13 packages the program needs ("run") or its tests need
# too ("test"); "windows" and "windows-test" do the same for the cross-built
# Windows program, "web" and "web-test" for the web page; "sound" is the sound
# servers that the tests start and what records them; "qt-source" is what
# unpacks Debian's Qt source, "deb" installs what the Debian package builds
# with (what its debian/control names), and "fuzz" what the fuzz targets build with
# (clang and its libFuzzer, tools/fuzz.sh). Does nothing when they are all present; uses sudo
# when not root.
set -euo pipefail
source "$(dirname "$0")/usage.sh"
usage="tools/install-deps.sh [run|test|windows|windows-test|deb|qt-source|fuzz|web|web-test|sound]"
answer_help "$@"
(($# <= 1)) || refuse "takes one mode at most"
# It has no result to print, and its callers may be capturing theirs.
exec >&2

run_packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-wayland libsdl2-mixer-dev libpulse-dev
    fonts-dejavu-core fonts-dejavu-extra fonts-humor-sans
)
# The tests start these servers themselves; none of them is meant to start at a login.
sound_packages=(pulseaudio pulseaudio-utils sox)
pipewire_packages=(pipewire pipewire-pulse wireplumber)
test_packages=(
    xvfb xdotool x11-utils x11-apps x11-xkb-utils xauth imagemagick
    "${sound_packages[@]}" "${pipewire_packages[@]}"
    weston desktop-file-utils valgrind
    libxcb-damage0-dev dbus-daemon at-spi2-core python3-pyatspi
    lintian appstream debootstrap
)
# The Linux Qt's moc, rcc and uic serve the cross build; the fonts are embedded,
# cut down by fonttools to the letters the program writes; advzip packs the zip.
windows_packages=(
    cmake ninja-build make dpkg-dev g++ g++-mingw-w64-x86-64-posix
    qt6-base-dev fonts-dejavu-core fonts-dejavu-extra fonts-humor-sans python3-fonttools
    zip nsis advancecomp
)
windows_test_packages=(
    wine wine64 xvfb xdotool x11-utils x11-apps xauth imagemagick
    "${sound_packages[@]}"
)
qt_source_packages=(dpkg-dev)
# libFuzzer comes with the runtime of the release's clang.
release=$(. /etc/os-release && echo "${VERSION_ID:-}")
case $release in
    13) fuzz_packages=(clang libclang-rt-19-dev) ;;
    *) fuzz_packages=(clang libclang-rt-14-dev) ;;
esac
web_packages=(
    cmake ninja-build g++ make pkg-config qt6-base-dev emscripten
    fonts-dejavu-core fonts-dejavu-extra fonts-humor-sans python3-fonttools
)
web_test_packages=(
    chromium chromium-driver python3-selenium python3-pil python3-numpy
    xvfb xauth imagemagick "${sound_packages[@]}"
)
mode=${1:-run}
package_source=$(cd "$(dirname "$0")/.." && pwd)/packaging/linux

case "$mode" in
    run) wanted=("${run_packages[@]}") ;;
    test) wanted=("${run_packages[@]}" "${test_packages[@]}") ;;
    windows) wanted=("${windows_packages[@]}") ;;
    windows-test) wanted=("${windows_packages[@]}" "${windows_test_packages[@]}") ;;
    deb) wanted=(dpkg-dev) ;;
    qt-source) wanted=("${qt_source_packages[@]}") ;;
    fuzz) wanted=("${run_packages[@]}" "${fuzz_packages[@]}") ;;
    web) wanted=("${web_packages[@]}") ;;
    web-test) wanted=("${web_packages[@]}" "${web_test_packages[@]}") ;;
    sound) wanted=("${sound_packages[@]}" "${pipewire_packages[@]}") ;;
    *) refuse "knows no mode $mode" ;;
esac

# The cross builds run Debian's moc, rcc and uic on a Qt built from Debian's
# source of the same version, which is Debian 12's Qt 6.4 (tools/qt/version.sh).
if [[ $release == 13 && ( $mode == windows* || $mode == web* ) ]]; then
    echo "The Windows program and the web page are built on Debian 12, whose Qt 6.4" \
        "their static Qt is made from; this is Debian 13, with Qt 6.8. Build them on" \
        "a Debian 12 machine."
    exit 1
fi

missing=()
for package in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
build_deps_met() {
    [[ $mode != deb ]] || dpkg-checkbuilddeps "$package_source/debian/control" 2>/dev/null
}
((${#missing[@]} == 0)) && build_deps_met && exit 0

as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
# Other builds on the same machine may hold the package lock for a while.
apt_wait=(-o DPkg::Lock::Timeout=900)
"$(dirname "$0")/apt-update.sh"
if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get "${apt_wait[@]}" install -y -q --no-install-recommends "${missing[@]}"
fi
if ! build_deps_met; then
    echo "Installing what the Debian package builds with"
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get "${apt_wait[@]}" build-dep -y -q --no-install-recommends "$package_source"
fi

# Debian enables a newly installed sound server's user services for every user.
# On a desktop whose own server is the other one, both would start at the next
# login and race for the sound socket; so a server installed here for the tests
# is left as it was before, and one the machine already had keeps its settings.
# Without the links, an upgrade of the package leaves the services off too.
for package in "${missing[@]}"; do
    [[ " ${sound_packages[*]} ${pipewire_packages[*]} " == *" $package "* ]] || continue
    for unit in $(dpkg-query -L "$package" | sed -n 's:^\(/usr\)\{0,1\}/lib/systemd/user/\([^/]*\.\(service\|socket\)\)$:\2:p'); do
        [[ ! -d /etc/systemd/user ]] || "${as_root[@]}" find /etc/systemd/user -type l -lname "*/$unit" -delete
    done
done
