#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/
# and runs each for a bounded time from a seed corpus of real states. Any finding fails the run.
# Usage: scripts/fuzz.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
build=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTALEQ_FUZZ=ON -DTALEQ_BUILD_TESTS=OFF > "$build-configure.log" 2>&1 || { cat "$build-configure.log"; exit 1; }
rm -f "$build-configure.log"
cmake --build "$build" --target HostStateFuzzer PresetFileFuzzer FuzzSeedCorpus --parallel "$(nproc)"

seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"
"$build/fuzz/FuzzSeedCorpus" "$seeds"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

for target in HostStateFuzzer:host PresetFileFuzzer:preset; do
    name="${target%%:*}"
    corpus="$build/corpus/${target##*:}"
    mkdir -p "$corpus"
    echo "Fuzzing $name for ${seconds}s"
    # Findings (crash-*, leak-*, timeout-*) are written into the build folder.
    "$build/fuzz/$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -seed=1 \
        -artifact_prefix="$build/" -print_final_stats=1 "$corpus" "$seeds/${target##*:}" \
        > "$build/$name.log" 2>&1 || { tail -n 60 "$build/$name.log"; echo "$name found a problem"; exit 1; }
    grep -E "^(stat::number_of_executed_units|Done)" "$build/$name.log" || true
done
