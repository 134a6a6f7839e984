#!/usr/bin/env bash
# Cross-builds the Windows x64 VST3 bundle and the Windows host tool in build-windows/, with the
# same CMake project and sources as the Linux build:
#   build-windows/TalEqualizer_artefacts/Release/VST3/Tal Equalizer.vst3/Contents/x86_64-win/Tal Equalizer.vst3
#   build-windows/tools/host/taleq-host.exe
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-windows-dependencies.sh
codecs=$(scripts/build-windows-codecs.sh)

# Debian's JUCE package is found by its folder: the cross build searches packages only in the
# mingw sysroot. Its code generator is a build-machine program and runs as it is.
juce_dir=$(ls -d /usr/lib/*/cmake/JUCE-* 2>/dev/null | head -n 1)
if [ -z "$juce_dir" ]; then
    echo "error: Debian's JUCE CMake package is missing (scripts/install-dependencies.sh installs it)" >&2
    exit 1
fi

cmake -S . -B build-windows -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release \
    -DJUCE_DIR="$juce_dir" \
    -DTALEQ_BUILD_TESTS=OFF -DTALEQ_BUILD_HOST=ON \
    -DTALEQ_WINDOWS_CODECS_PREFIX="$codecs" > build-windows-configure.log 2>&1 \
    || { cat build-windows-configure.log; exit 1; }
rm -f build-windows-configure.log
cmake --build build-windows --target TalEqualizer_VST3 taleq-host --parallel "$(nproc)"
