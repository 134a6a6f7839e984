#!/usr/bin/env bash
# Builds the concurrency stress test with g++ and ThreadSanitizer in build-tsan/ and runs it for a
# bounded time: one thread processes audio while the others automate parameters, edit bands, undo
# and redo, load presets, save and restore the state and poll the readouts. A reported data race,
# a crash or a sample that is not finite fails the run.
# Usage: scripts/tsan.sh [seconds of stress, default 20]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-20}"
build=build-tsan

CC=gcc CXX=g++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTALEQ_TSAN=ON -DTALEQ_BUILD_TESTS=OFF -DTALEQ_STRESS_SECONDS="$seconds" \
    > "$build-configure.log" 2>&1 || { cat "$build-configure.log"; exit 1; }
rm -f "$build-configure.log"
cmake --build "$build" --target StressTests --parallel "$(nproc)"

export TSAN_OPTIONS="halt_on_error=1:abort_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tsan/suppressions.txt"
echo "Stress under ThreadSanitizer for ${seconds}s"
"$build/tsan/StressTests" > "$build/StressTests.log" 2>&1 || { tail -n 80 "$build/StressTests.log"; echo "the stress test under ThreadSanitizer failed"; exit 1; }
grep -E "blocks,|^\[  (PASSED|FAILED)" "$build/StressTests.log" || true
