#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# debian-root.sh DIR [RELEASE]: lays a fresh minimal Debian root out in DIR,
# which must be empty, for a chroot; run as root. RELEASE is 12 (bookworm, unless
# given) or 13 (trixie). debootstrap makes the pristine root once per machine,
# release and source of packages, into ~/.cache/dornavey-animation (or
# $DORNAVEY_DEB_CACHE), and each call unpacks a copy of it. That folder's
# archives/ is where roots of Debian 12 may keep the packages they fetch, and
# archives-13/ those of Debian 13.
set -euo pipefail
source "$(dirname "$0")/usage.sh"
usage="tools/debian-root.sh DIR [12|13]"
answer_help "$@"
(($# == 1 || $# == 2)) && [[ $1 != -* ]] || refuse "takes an empty folder and a release"
dir=$1
release=${2:-12}
case $release in
    12) codename=bookworm ;;
    13) codename=trixie ;;
    *) refuse "knows Debian 12 and 13, not $release" ;;
esac
cache=${DORNAVEY_DEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/dornavey-animation}

# Either release comes from where this machine's apt finds its own release's
# packages, whichever that is; the security archive holds only updates.
mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Origin: Debian' 'Target-Of: deb' 'Identifier: Packages' \
    | grep -v -- '-security/$' | head -n 1)
[[ -n $mirror ]] || { echo "apt knows no source of Debian's packages" >&2; exit 1; }
key=$(printf '%s\n' "$codename" minbase "$(dpkg --print-architecture)" "$mirror" "$(debootstrap --version)" \
    | sha256sum | cut -c 1-16)
pristine=$cache/debian$release-minbase-$key.tar
mkdir -p "$cache/archives/partial" "$cache/archives-13/partial"

make_pristine() {
    local made
    made=$(mktemp -d "$cache/debootstrap.XXXXXX")
    if ! debootstrap --variant=minbase "$codename" "$made" "$mirror" >"$made.log" 2>&1; then
        tail -n 5 "$made.log" >&2
        echo "debootstrap failed; see $made.log" >&2
        # It unmounts what it mounted in the root before it ends.
        findmnt -rn -o TARGET | grep -q "^$made/" || rm -rf "$made"
        exit 1
    fi
    tar --numeric-owner -C "$made" -cpf "$pristine.part" .
    mv "$pristine.part" "$pristine"
    rm -rf "$made" "$made.log"
}

# Calls that start together make it once.
exec 9>"$cache/pristine.lock"
flock -w 900 9 || { echo "another call has held $cache/pristine.lock for 15 minutes" >&2; exit 1; }
[[ -s $pristine ]] || make_pristine
exec 9>&-

tar --numeric-owner -C "$dir" -xpf "$pristine"
# tar leaves DIR as it was made; a user other than root must be able to enter it.
chmod 755 "$dir"
cp -L /etc/resolv.conf "$dir/etc/resolv.conf"
# debootstrap leaves out the hosts file that an installed system has, without
# which the name localhost, that browsers' drivers are reached by, is unknown.
[[ -e $dir/etc/hosts ]] || printf '%s\n' '127.0.0.1	localhost' '::1	localhost ip6-localhost ip6-loopback' >"$dir/etc/hosts"
