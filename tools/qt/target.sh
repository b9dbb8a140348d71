# SPDX-License-Identifier: MIT
# Sourced with a target, windows or web: where the Qt for that target is kept and
# the environment that building against it needs. Sets qt_folder, the per-machine
# cache folder named after the Qt version and a hash of what its build depends
# on, and qt_prefix, the Qt installed in it; what differs per target comes from
# tools/qt/windows.sh or tools/qt/web.sh.
qt_target=$1
case $qt_target in
    windows | web) ;;
    *) echo "no Qt target '$qt_target': windows or web" >&2; return 2 ;;
esac
qt_tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$qt_tools/version.sh"
qt_debian_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
. "$qt_tools/$qt_target.sh"
qt_key=$(qt_key_inputs | sha256sum | cut -c1-12)
qt_folder=${XDG_CACHE_HOME:-$HOME/.cache}/dornavey-animation/qt-$qt_version-$qt_platform-$qt_key
qt_prefix=$qt_folder$qt_inside
qt_environment
