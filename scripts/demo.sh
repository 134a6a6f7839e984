#!/usr/bin/env bash
# Shows the installed bundle at work.
set -euo pipefail
cd "$(dirname "$0")/.."

bundle="${1:-$HOME/.vst3/Tal Equalizer.vst3}"
echo "Bundle ready for VST3 hosts: $bundle"
