#!/bin/sh
# Builds the Debian package in a copy of the source tree and puts
# sonwick_<version>_<arch>.deb into build/deb (or the folder given).
# Installs what is missing: the packaging tools and the build dependencies.
set -eu
cd "$(dirname "$0")/.."
top=$(pwd)
out=$(mkdir -p "${1:-build/deb}" && cd "${1:-build/deb}" && pwd)
# debian-packages.txt holds every build dependency of debian/control.
scripts/install-deps.sh scripts/debian-packages.txt scripts/packaging-packages.txt

version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
work="$top/build/deb-source"
rm -rf "$work"
mkdir -p "$work/sonwick-$upstream"
# The source without build folders and version-control data.
tar -C "$top" --exclude=./build --exclude=./.git --exclude='./obj-*' -cf - . |
    tar -C "$work/sonwick-$upstream" -xf -

command -v ccache >/dev/null && export SONWICK_COMPILER_LAUNCHER=ccache
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=$(nproc)}"
(cd "$work/sonwick-$upstream" && dpkg-buildpackage -us -uc -b)

rm -f "$out"/sonwick_*.deb "$out"/sonwick-dbgsym_*.deb
mv "$work"/sonwick*_"$version"_*.deb "$out"/
mv "$work"/sonwick_"$version"_*.changes "$work"/sonwick_"$version"_*.buildinfo "$out"/ 2>/dev/null || true
rm -rf "$work"
ls "$out"/sonwick_"$version"_*.deb
