#!/usr/bin/env bash
# Cross-builds zlib's companions that Debian's JUCE expects from the system (libpng, libjpeg-turbo,
# FLAC) for 64-bit Windows, from Debian's own source packages, as static libraries. They land in a
# cache folder keyed by the source versions and the compiler, so later builds and CI runs on this
# machine reuse them. Prints the prefix to give CMake as TALEQ_WINDOWS_CODECS_PREFIX.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

triplet=x86_64-w64-mingw32
toolchain="$root/cmake/toolchains/mingw-w64-x86_64.cmake"
cache="${TALEQ_WINDOWS_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/taleq-windows}"

source_version() {
    apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ { print $2 }' | sort -V | tail -n 1
}

# The key also holds this script's own hash, so a changed recipe builds afresh.
compiler=$("$triplet-gcc-posix" -dumpversion)
recipe=$(sha256sum "$0" | cut -c 1-12)
key="mingw$compiler-$recipe"
for package in libpng1.6 libjpeg-turbo flac; do
    version=$(source_version "$package")
    if [ -z "$version" ]; then
        echo "error: no Debian source package '$package' (scripts/install-windows-dependencies.sh adds deb-src)" >&2
        exit 1
    fi
    key="$key-$package-${version//:/_}"
done
prefix="$cache/codecs-$key"

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work="$cache/work-$$"
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
log="$work/log"

fail() {
    echo "error: $1 (last lines of the log follow)" >&2
    tail -n 40 "$log" >&2
    exit 1
}

fetch() {
    (cd "$work" && apt-get source --only-source "$1=$(source_version "$1")") >> "$log" 2>&1 \
        || fail "apt-get source $1 failed"
    find "$work" -mindepth 1 -maxdepth 1 -type d -name "$2-*" | head -n 1
}

cross_build() {
    local name=$1 source=$2
    shift 2
    echo "Cross-building $name for Windows ..." >&2
    cmake -S "$source" -B "$work/build-$name" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
        -DBUILD_SHARED_LIBS=OFF "$@" >> "$log" 2>&1 || fail "configuring $name failed"
    cmake --build "$work/build-$name" --parallel 2 >> "$log" 2>&1 || fail "building $name failed"
    cmake --install "$work/build-$name" >> "$log" 2>&1 || fail "installing $name failed"
}

zlib_static="/usr/$triplet/lib/libz.a"
[ -f "$zlib_static" ] || { echo "error: $zlib_static missing (package libz-mingw-w64-dev)" >&2; exit 1; }

png_source=$(fetch libpng1.6 libpng1.6)
cross_build libpng "$png_source" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DZLIB_LIBRARY="$zlib_static" -DZLIB_INCLUDE_DIR="/usr/$triplet/include"

jpeg_source=$(fetch libjpeg-turbo libjpeg-turbo)
cross_build libjpeg-turbo "$jpeg_source" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
# JUCE reads the decoder's internal structures, as Debian's libjpeg62-turbo-dev allows.
cp "$jpeg_source/jpegint.h" "$prefix/include/"
# JUCE includes jpeglib.h inside a namespace of its own after <windows.h>, and mingw's JUCE code
# names jpeglib's `boolean` there; the Windows header's guard would leave it undeclared. The type is
# the same unsigned char either way, so the library's binary interface does not change.
sed -i '/^#ifndef __RPCNDR_H__/,/^#endif/ { /^#ifndef __RPCNDR_H__/d; /^#endif/d }' "$prefix/include/jconfig.h"
grep -q '^typedef unsigned char boolean;' "$prefix/include/jconfig.h" || fail "jconfig.h has no boolean typedef"

flac_source=$(fetch flac flac)
cross_build flac "$flac_source" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
    -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DINSTALL_PKGCONFIG_MODULES=OFF -DBUILD_CXXLIBS=OFF \
    -DWITH_OGG=OFF -DWITH_STACK_PROTECTOR=OFF

touch "$prefix/.complete"
echo "$prefix"
