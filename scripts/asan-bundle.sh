#!/usr/bin/env bash
# Builds the bundle with clang's AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/ (the
# fuzz configuration, so the shared code compiled for fuzzing is reused) and drives its VST3 client
# with blocks longer than it was prepared for. A write past any buffer fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTALEQ_FUZZ=ON -DTALEQ_BUILD_TESTS=OFF > "$build-configure.log" 2>&1 || { cat "$build-configure.log"; exit 1; }
rm -f "$build-configure.log"
cmake --build "$build" --target SanitizedBundleTests --parallel "$(nproc)"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

echo "Oversized blocks through the sanitized bundle"
"$build/asan/SanitizedBundleTests" > "$build/SanitizedBundleTests.log" 2>&1 || { tail -n 80 "$build/SanitizedBundleTests.log"; echo "the sanitized bundle failed"; exit 1; }
grep -E "^\[  (PASSED|FAILED)" "$build/SanitizedBundleTests.log" || true
