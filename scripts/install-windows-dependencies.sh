#!/usr/bin/env bash
# Installs what the Windows cross build and its checks need: the mingw-w64 compilers (the posix
# thread model, for std::thread), zlib for mingw, wine to run the results, and a deb-src entry for
# the Debian mirror this machine already uses, so that the image and FLAC codecs can be
# cross-built from Debian's own source packages. Safe to run again.
set -euo pipefail
source "$(dirname "$0")/lib/packages.sh"

packages=(
    g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev
    wine wine64 xvfb xauth
    dpkg-dev cmake ninja-build ccache python3
)

find_missing_packages "${packages[@]}"

# deb-src of the same mirror and suites as the machine's deb entries (deb822 or one-line format).
sources_file=/etc/apt/sources.list.d/taleq-debian-src.sources
need_update=0
if [ ! -f "$sources_file" ]; then
    mirror=""
    suites=""
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources)
        suites=$(awk '/^Suites:/ { $1 = ""; print; exit }' /etc/apt/sources.list.d/debian.sources)
    elif [ -f /etc/apt/sources.list ]; then
        mirror=$(awk '$1 == "deb" && $2 !~ /security/ { print $2; exit }' /etc/apt/sources.list)
        suites=$(awk -v m="$mirror" '$1 == "deb" && $2 == m { print $3 }' /etc/apt/sources.list | tr '\n' ' ')
    fi
    if [ -z "$mirror" ] || [ -z "$suites" ]; then
        echo "error: could not find this machine's Debian mirror in /etc/apt/sources.list(.d)" >&2
        exit 1
    fi
    printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$mirror" "$(echo $suites)" | $sudo tee "$sources_file" > /dev/null
    need_update=1
fi

# The entry may be there while the package lists were cleaned since.
if ! apt-cache showsrc --only-source flac 2> /dev/null | grep -q '^Version:'; then
    need_update=1
fi

if [ ${#missing[@]} -eq 0 ] && [ $need_update -eq 0 ]; then
    exit 0
fi

$sudo apt-get update -qq
package_lists_fresh=1
install_missing_packages "${packages[@]}"
