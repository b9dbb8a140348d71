#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing and builds the Debian package of the program,
# dornavey-animation_VERSION_ARCH.deb, in build-deb/ (or the folder given).
# Prints the package's path last.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mkdir -p "${1:-$top/build-deb}" && cd "${1:-$top/build-deb}" && pwd)
"$top/tools/install-deps.sh" deb

# dpkg-buildpackage wants debian/ at the top of the source tree and writes the
# packages beside that tree, so it builds a copy of the source: in a checkout
# its files as they are now, tracked or new, without what git ignores; in a
# tree without git (an unpacked archive) all of it but the build folders.
source_copy=$out/dornavey-animation
rm -rf "$source_copy"
mkdir -p "$source_copy"
list_source() {
    if [[ -e .git ]]; then
        git ls-files -z --cached --others --exclude-standard
    else
        find . -mindepth 1 \( -path ./build -o -path './build-*' -o -path ./Testing -o -path "./${out#"$top"/}" \) \
            -prune -o ! -type d -printf '%P\0'
    fi
}
(
    cd "$top"
    list_source \
        | while IFS= read -r -d '' file; do
            [[ ! -e $file ]] || printf '%s\0' "$file"
        done \
        | tar --null --files-from=- -cf -
) | tar -xf - -C "$source_copy"
cp -r "$top/packaging/linux/debian" "$source_copy/debian"

(cd "$source_copy" && dpkg-buildpackage --build=binary --no-sign -j"$(nproc)") >"$out/build.log" 2>&1 \
    || { tail -n 40 "$out/build.log" >&2; echo "the package build failed; see $out/build.log" >&2; exit 1; }

changelog=$source_copy/debian/changelog
package=$out/$(dpkg-parsechangelog -l "$changelog" -S Source)_$(dpkg-parsechangelog -l "$changelog" -S Version)
package+=_$(dpkg-architecture -q DEB_HOST_ARCH).deb
[[ -f $package ]] || { echo "no $package was built" >&2; exit 1; }
echo "$package"
