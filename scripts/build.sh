#!/usr/bin/env bash
# Configures build/ and builds the CMake targets named, or everything (plug-in, tests, tools,
# benchmarks) when none is named:
#   scripts/build.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release > build-configure.log 2>&1 || { cat build-configure.log; exit 1; }
rm -f build-configure.log
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --build build "${targets[@]}" --parallel "$(nproc)"
