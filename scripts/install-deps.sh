#!/bin/sh
# Installs the Debian packages that are missing (through sudo when not root).
# Arguments: package lists, one package a line; scripts/debian-packages.txt
# (what building, running and testing need) when none is given.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 0 ] && set -- "$here/debian-packages.txt"
packages=$(cat "$@" | grep -v '^#' | grep -v '^$')
missing=""
for package in $packages; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $package"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "Installing:$missing"
$sudo apt-get update -q
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q $missing
