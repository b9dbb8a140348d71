#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package and checks it as Debian and a user would: lintian
# warns of nothing, its desktop entry and AppStream metainfo are valid, and in
# a fresh Debian root `apt-get install ./the.deb` gives a program that a
# user without root starts with Pirrow at rest and hears, and that
# `apt-get purge` then removes to the last file. Needs root for the chroot and
# its mounts; uses sudo when not root.
#
# The package built on Debian 12 is tried so in a root of Debian 12 and in one
# of Debian 13. --package tries the given package instead of building one, and
# --debian names the releases of the roots (12,13 unless given).
#
# Each run installs into a fresh root of tools/debian-root.sh; the packages
# that apt fetches there are kept beside its pristine root, for the next run.
set -euo pipefail
source "$(dirname "$0")/usage.sh"
usage="tools/test-deb.sh [--package DEB] [--debian 12|13|12,13]"
answer_help "$@"
arguments=("$@")
package=
releases=12,13
while (($# > 0)); do
    case $1 in
        --package) [[ -f ${2:-} ]] || refuse "--package names a package file"; package=$(realpath "$2") ;;
        --debian) [[ ${2:-} =~ ^1[23](,1[23])*$ ]] || refuse "--debian names releases 12 and 13"; releases=$2 ;;
        *) refuse "unknown argument $1" ;;
    esac
    shift 2
done
[[ $(id -u) -eq 0 ]] || exec sudo "$0" "${arguments[@]}"
top=$(cd "$(dirname "$0")/.." && pwd)
out=${DORNAVEY_DEB_BUILD:-$top/build-deb}
"$top/tools/install-deps.sh" test

# Each release's root is tried by a run of its own, on the one package.
try_each_release() {
    local release
    for release in ${releases//,/ }; do
        "$0" --package "$1" --debian "$release"
    done
}

if [[ -n $package && $releases == *,* ]]; then
    try_each_release "$package"
    exit 0
fi
if [[ -z $package ]]; then
    # The package builds from the source as a download holds it, without git: in
    # a checkout, from `git archive` of its files as they are now.
    source=$top
    if [[ -e $top/.git ]]; then
        mkdir -p "$out"
        source=$out/source
        index=$out/source.index
        rm -rf "$source" "$index"
        mkdir "$source"
        (
            cd "$top"
            cp "$(git rev-parse --path-format=absolute --git-path index)" "$index"
            export GIT_INDEX_FILE=$index
            git add -A
            git archive "$(git write-tree)"
        ) | tar -xf - -C "$source"
        rm -f "$index"
    fi
    deb=$("$source/packaging/linux/build-deb.sh" "$out")
    work=$(mktemp -d "${TMPDIR:-/tmp}/dornavey-deb.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    fail() {
        echo "FAIL: $*" >&2
        exit 1
    }

    # The package is the one the project describes.
    project_version=$(sed -n 's/^project([A-Za-z]* VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
    package_version=$(dpkg-deb -f "$deb" Version)
    [[ ${package_version%-*} == "$project_version" ]] \
        || fail "the package's version $package_version is not the program's version $project_version"

    lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 \
        || fail "lintian: $(grep -v '^running with root' "$work/lintian.log")"

    # Without maintainer scripts the package can leave nothing behind that is not
    # one of its files: the purge is judged by those below.
    scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -vx '\./\|\./control\|\./md5sums' || true)
    [[ -z $scripts ]] || fail "the package has maintainer scripts, which the purge check does not follow: $scripts"

    contents=$work/contents
    dpkg-deb -x "$deb" "$contents"
    desktop-file-validate "$contents/usr/share/applications/dornavey-animation.desktop" >"$work/desktop.log" 2>&1 \
        || fail "the desktop entry: $(cat "$work/desktop.log")"
    appstreamcli validate-tree --no-net "$contents" >"$work/appstream.log" 2>&1 \
        || fail "the AppStream metainfo: $(cat "$work/appstream.log")"
    echo "$(basename "$deb"): lintian, desktop entry and metainfo clean"
    try_each_release "$deb"
    exit 0
fi

deb=$package
mkdir -p "$out"
root=$(mktemp -d "$out/root.XXXXXX")
source "$top/tests/e2e/lib.sh" "$root/usr/lib/dornavey-animation/dornavey-animation"

root_release=$releases
source "$top/tools/root.sh"
finish() {
    local status=$?
    set +e
    # cleanup reads the status from $?.
    (exit "$status")
    cleanup
    root_close
    exit "$status"
}
trap finish EXIT
root_open "$root" || fail "no fresh Debian $root_release root"

# Every file and folder of the root's own, without apt's and dpkg's records and logs.
list_root() {
    in_root find / -xdev \( -path /tmp -o -path /var/log -o -path /var/cache/apt -o -path /var/lib/apt \
        -o -path /var/lib/dpkg -o -path /var/cache/debconf \) -prune -o -print | LC_ALL=C sort
}

name=$(basename "$deb")
cp "$deb" "$root/tmp/$name"
chmod 644 "$root/tmp/$name"
apt_in_root update >"$work/apt-update.log" 2>&1 || fail "apt-get update: $(tail -n 5 "$work/apt-update.log")"
apt_in_root install "./tmp/$name" >"$work/apt-install.log" 2>&1 \
    || fail "apt-get install ./$name: $(tail -n 20 "$work/apt-install.log")"
list_root >"$work/installed.list"
in_root dpkg-query -L dornavey-animation >"$work/package.list"

# A user without root starts it by its name, from the PATH that Debian gives
# users; a click plays the cue through the sound library that it opens itself.
mkdir -p "$root/tmp/home" "$root/tmp/runtime"
chown 65534:65534 "$root/tmp/home" "$root/tmp/runtime"
chmod 700 "$root/tmp/runtime"
cat >"$work/in-root" <<EOF
#!/bin/sh
exec $(command -v chroot) --userspec=65534:65534 "$root" dornavey-animation
EOF
chmod +x "$work/in-root"
# The sound server takes clients inside the root, where its user may reach it.
pulse=$root/tmp/pulse
start_pulse
chmod 711 "$pulse"
record_sink
start_x
start_program "$work/in-root" "$work" PATH=/usr/local/bin:/usr/bin:/bin:/usr/games \
    HOME=/tmp/home XDG_RUNTIME_DIR=/tmp/runtime DBUS_SESSION_BUS_ADDRESS=unix:path=/tmp/runtime/bus \
    PULSE_SERVER=unix:/tmp/pulse/native
win=$(wait_window Pirrow)
box_y=$(($(menu_height "$win") + 48))
wait_picture "$win" 16 $box_y "$media/pirrow3.bmp"
assert_not_visible "Can't Find Media Files!"
wait_recording
click "$win" 50 $((box_y + 40))
poll 10 cue_heard || fail "no cue reached the sink: its loudest sample is $(loudest)"
wait_picture "$win" 16 $box_y "$media/pirrow3.bmp"
stop_pid "$app_pid"
app_pid=

apt_in_root purge dornavey-animation >"$work/apt-purge.log" 2>&1 \
    || fail "apt-get purge: $(tail -n 20 "$work/apt-purge.log")"
list_root >"$work/purged.list"
state=$(in_root dpkg-query -W -f '${db:Status-Status}' dornavey-animation 2>/dev/null || true)
[[ -z $state || $state == not-installed ]] || fail "after the purge dpkg still has the package: $state"
appeared=$(LC_ALL=C comm -13 "$work/installed.list" "$work/purged.list")
[[ -z $appeared ]] || fail "files appeared while the program ran or was purged: $appeared"
# What stays of the package's paths may only be folders that other packages own.
left=()
while IFS= read -r path; do
    [[ $path == /. ]] && continue
    [[ -e $root$path || -L $root$path ]] || continue
    [[ -d $root$path && ! -L $root$path ]] && in_root dpkg-query -S "$path" >/dev/null 2>&1 && continue
    left+=("$path")
done <"$work/package.list"
((${#left[@]} == 0)) || fail "the purge left: ${left[*]}"

echo "$name: installed, started with Pirrow at rest, heard and purged to the last file" \
    "in a fresh Debian $root_release root"
