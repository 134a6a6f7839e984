#!/usr/bin/env bash
# Shows the installed bundle at work: the demo loop rendered through it, as a DAW would, with a
# factory preset, and a one-line account of what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

bundle="${1:-$HOME/.vst3/Tal Equalizer.vst3}"
mkdir -p build/demo

build/tools/host/taleq-host render assets/demo-loop.flac build/demo/demo-loop-weight-air.wav \
    --bundle "$bundle" --factory "Weight + Air"

echo "Listen: build/demo/demo-loop-weight-air.wav (input: assets/demo-loop.flac)"
