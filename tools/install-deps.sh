#!/usr/bin/env bash
# Installs the Debian 12 packages the program needs ("run") or its tests need
# too ("test"). Does nothing when they are all present; uses sudo when not root.
set -euo pipefail

run_packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-wayland libsdl2-mixer-dev
    fonts-dejavu-core fonts-dejavu-extra fonts-humor-sans
)
test_packages=(
    xvfb xdotool x11-utils x11-apps xauth imagemagick
    pulseaudio pulseaudio-utils sox
    weston desktop-file-utils valgrind
    libxcb-damage0-dev dbus-daemon
)

case "${1:-run}" in
    run) wanted=("${run_packages[@]}") ;;
    test) wanted=("${run_packages[@]}" "${test_packages[@]}") ;;
    *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
"${as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
