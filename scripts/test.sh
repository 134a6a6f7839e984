#!/usr/bin/env bash
# Runs every test: installs what is missing, builds, then runs the whole suite under a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh
scripts/check-format.sh
scripts/build.sh

# Fuzzing, the bundle under AddressSanitizer, the stress test under ThreadSanitizer, the Windows
# build checked under wine and the packages (made from that Windows build and build/) come first,
# so that the test summary stays the last thing printed.
scripts/fuzz.sh
scripts/asan-bundle.sh
scripts/tsan.sh
scripts/test-windows.sh
scripts/test-packages.sh

cd build
xvfb-run -a -s "-screen 0 1920x1080x24" \
    ctest --output-on-failure --no-tests=error --parallel "$(nproc)" --timeout 600
