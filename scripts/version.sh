#!/usr/bin/env bash
# Prints the product's version. The project keeps it in one place, the project () line of
# CMakeLists.txt, from which the plug-in's own version string is made too.
set -euo pipefail
cd "$(dirname "$0")/.."

version=$(sed -n -E 's/^project *\(TalEqualizer +VERSION +([0-9]+\.[0-9]+\.[0-9]+).*/\1/p' CMakeLists.txt)
if [ -z "$version" ]; then
    echo "error: no version in the project () line of CMakeLists.txt" >&2
    exit 1
fi
echo "$version"
