# SPDX-License-Identifier: MIT
# Sourced by scripts that try something in a fresh Debian root, as root: of Debian 12,
# or of the release in root_release (12 or 13) when it is set before.
#   root_open DIR       lays the root out in DIR (tools/debian-root.sh), mounts /proc in
#                       it and binds in the machine's package cache of that release
#   root_open_bare DIR  the same without the package cache: the root fetches each package
#   root_bind PATH...   binds the machine's PATH (a folder) at the same place in the root
#   in_root CMD...      runs CMD in the root with a clean environment
#   apt_in_root ARGS... runs apt-get in the root, taking turns at the package cache
#   root_close          unmounts what root_open and root_bind mounted and removes the root
# Each returns non-zero, with a message on standard error, when it fails.
root_cache=${DORNAVEY_DEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/dornavey-animation}
root_release=${root_release:-12}
root_archives=$root_cache/archives
[[ $root_release == 12 ]] || root_archives+=-$root_release
# A caller may have named the root's folder already.
root=${root:-}
root_mounts=()

root_mount() {
    mount "$@" && root_mounts+=("${!#}")
}

root_open() {
    root_open_bare "$1" && root_mount --bind "$root_archives" "$root/var/cache/apt/archives"
}

root_open_bare() {
    root=$1
    mkdir -p "$root"
    DORNAVEY_DEB_CACHE=$root_cache "$(dirname "${BASH_SOURCE[0]}")/debian-root.sh" "$root" "$root_release" \
        || { echo "no fresh Debian $root_release root in $root" >&2; return 1; }
    root_mount -t proc proc "$root/proc"
}

root_bind() {
    local path
    for path; do
        mkdir -p "$root$path" && root_mount --bind "$path" "$root$path" || return 1
    done
}

in_root() {
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

# Roots that share the package cache take turns at it. Nothing of the root
# needs to outlive a crash of the machine, so dpkg need not wait for the disk.
apt_in_root() {
    {
        flock -w 900 8 || { echo "another run has held $root_archives.lock for 15 minutes" >&2; return 1; }
        in_root apt-get -q -y -o Dpkg::Use-Pty=0 -o Dpkg::Options::=--force-unsafe-io "$@"
    } 8>"$root_archives.lock"
}

# The root goes only once nothing is mounted in it: the package cache is bound in.
root_close() {
    local i
    [[ -n $root ]] || return 0
    for ((i = ${#root_mounts[@]} - 1; i >= 0; i--)); do
        umount "${root_mounts[i]}" 2>/dev/null || umount -l "${root_mounts[i]}"
    done
    root_mounts=()
    if findmnt -rn -o TARGET | grep -q "^$root\(/\|$\)"; then
        echo "left $root: something is still mounted in it" >&2
        return 1
    fi
    rm -rf "$root"
    root=
}
