#!/usr/bin/env bash
# Builds what users install into dist/:
#   Tal Equalizer VERSION Setup.exe             Windows installer (NSIS) of the cross-built VST3 bundle
#   tal-equalizer_VERSION_ARCH.deb             VST3 in /usr/lib/vst3, LV2 in /usr/lib/lv2, standalone app
#   tal-equalizer-VERSION-linux-x86_64.tar.gz  the same three, to copy into ~/.vst3 and ~/.lv2 by hand
#
#   scripts/package.sh [deb] [tar] [windows]    (all three when none is named)
#
# The Linux artefacts come from build/ (scripts/build.sh), the Windows bundle from build-windows/
# (scripts/build-windows.sh); each is brought up to date, and built first only where it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

wanted=("$@")
[ ${#wanted[@]} -gt 0 ] || wanted=(deb tar windows)
for kind in "${wanted[@]}"; do
    case "$kind" in
        deb | tar | windows) ;;
        *) echo "usage: scripts/package.sh [deb] [tar] [windows]" >&2; exit 2 ;;
    esac
done
wants() { [[ " ${wanted[*]} " == *" $1 "* ]]; }

scripts/install-packaging-dependencies.sh

version=$(scripts/version.sh)

product="Tal Equalizer"
package=tal-equalizer
staging="$(pwd)/build/packaging"
dist=dist
mkdir -p "$dist"
rm -rf "$staging"
mkdir -p "$staging"

# Where the release was made from, so that rebuilding the packages from it gives the same files.
epoch=$(git log -1 --format=%ct 2> /dev/null || date +%s)

made=()
linux_built="build/TalEqualizer_artefacts/Release"
if wants deb || wants tar; then
    [ -f build/build.ninja ] || scripts/build.sh
    cmake --build build --target TalEqualizer_VST3 TalEqualizer_LV2 TalEqualizer_Standalone --parallel "$(nproc)" > "$staging/build.log" 2>&1 \
        || { tail -n 40 "$staging/build.log" >&2; exit 1; }
    for artefact in "VST3/$product.vst3" "LV2/$product.lv2" "Standalone/$product"; do
        [ -e "$linux_built/$artefact" ] || { echo "error: $linux_built/$artefact was not built" >&2; exit 1; }
    done
fi

# Copies the VST3 bundle into folder $1, the LV2 bundle into folder $2 and the standalone application
# to file $3, without the symbols that only debugging needs.
stage_linux() {
    local vst3_dir=$1 lv2_dir=$2 app=$3
    mkdir -p "$vst3_dir" "$lv2_dir" "$(dirname "$app")"
    cp -r "$linux_built/VST3/$product.vst3" "$vst3_dir/"
    cp -r "$linux_built/LV2/$product.lv2" "$lv2_dir/"
    cp "$linux_built/Standalone/$product" "$app"
    strip --strip-unneeded "$vst3_dir/$product.vst3/Contents/x86_64-linux/$product.so" \
        "$lv2_dir/$product.lv2/lib$product.so" "$app"
}

if wants deb; then
    root="$staging/deb"
    stage_linux "$root/usr/lib/vst3" "$root/usr/lib/lv2" "$root/usr/bin/$package"
    install -D -m 644 packaging/linux/tal-equalizer.desktop "$root/usr/share/applications/$package.desktop"
    mkdir -p "$root/usr/share/man/man1" "$root/usr/share/doc/$package"
    sed "s/@VERSION@/$version/g" packaging/linux/tal-equalizer.1 | gzip -9n > "$root/usr/share/man/man1/$package.1.gz"
    install -m 644 packaging/linux/copyright "$root/usr/share/doc/$package/copyright"
    printf '%s (%s) stable; urgency=medium\n\n  * Release %s.\n\n -- Wrenfield Audio <support@wrenfield-audio.com>  %s\n' \
        "$package" "$version" "$version" "$(LC_ALL=C date -R -u -d "@$epoch")" | gzip -9n > "$root/usr/share/doc/$package/changelog.gz"
    find "$root" -type d -exec chmod 755 {} +
    find "$root" -type f -exec chmod 644 {} +
    chmod 755 "$root/usr/bin/$package"

    # dpkg-shlibdeps finds the libraries the binaries link. JUCE opens the X11 libraries itself at
    # run time (the editor needs them), and JACK only where it is installed, hence the additions.
    mkdir -p "$staging/shlibdeps/debian"
    touch "$staging/shlibdeps/debian/control"
    absolute_root=$(realpath "$root")
    shlibs=$(cd "$staging/shlibdeps" && dpkg-shlibdeps -O \
        "-e$absolute_root/usr/lib/vst3/$product.vst3/Contents/x86_64-linux/$product.so" \
        "-e$absolute_root/usr/lib/lv2/$product.lv2/lib$product.so" \
        "-e$absolute_root/usr/bin/$package" 2> "$staging/shlibdeps.log" | sed -n 's/^shlibs:Depends=//p')
    [ -n "$shlibs" ] || { cat "$staging/shlibdeps.log" >&2; echo "error: dpkg-shlibdeps found no dependencies" >&2; exit 1; }
    depends="$shlibs, libx11-6, libxext6, libxcursor1, libxinerama1, libxrandr2, libxrender1"

    mkdir -p "$root/DEBIAN"
    sed -e "s/@VERSION@/$version/" -e "s/@ARCHITECTURE@/$(dpkg --print-architecture)/" \
        -e "s/@INSTALLED_SIZE@/$(du -s -k --exclude=DEBIAN "$root" | cut -f1)/" -e "s/@DEPENDS@/$depends/" \
        packaging/linux/control.in > "$root/DEBIAN/control"
    deb="$dist/${package}_${version}_$(dpkg --print-architecture).deb"
    SOURCE_DATE_EPOCH=$epoch dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" > /dev/null
    made+=("$deb")
fi

if wants tar; then
    folder="$package-$version"
    tree="$staging/tar/$folder"
    stage_linux "$tree" "$tree" "$tree/$package"
    sed "s/@VERSION@/$version/g" packaging/linux/README.txt > "$tree/README.txt"
    tarball="$dist/$package-$version-linux-$(uname -m).tar.gz"
    tar --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$epoch" -C "$staging/tar" -cf - "$folder" | gzip -9n > "$tarball"
    made+=("$tarball")
fi

if wants windows; then
    windows_bundle="build-windows/TalEqualizer_artefacts/Release/VST3/$product.vst3"
    if [ -f build-windows/build.ninja ]; then
        cmake --build build-windows --target TalEqualizer_VST3 --parallel "$(nproc)" > "$staging/build-windows.log" 2>&1 \
            || { tail -n 40 "$staging/build-windows.log" >&2; exit 1; }
    else
        scripts/build-windows.sh > "$staging/build-windows.log" 2>&1 || { tail -n 40 "$staging/build-windows.log" >&2; exit 1; }
    fi
    mkdir -p "$staging/windows"
    cp -r "$windows_bundle" "$staging/windows/"
    x86_64-w64-mingw32-strip --strip-unneeded "$staging/windows/$product.vst3/Contents/x86_64-win/$product.vst3"
    installer="$dist/$product $version Setup.exe"
    makensis -V2 -DVERSION="$version" -DBUNDLE="$(realpath "$staging/windows/$product.vst3")" \
        -DOUTFILE="$(realpath "$dist")/$product $version Setup.exe" packaging/windows/installer.nsi > "$staging/makensis.log" 2>&1 \
        || { cat "$staging/makensis.log" >&2; exit 1; }
    made+=("$installer")
fi

for file in "${made[@]}"; do
    printf '%8s  %s\n' "$(numfmt --to=iec-i --suffix=B --format=%.1f "$(stat -c %s "$file")")" "$file"
done
