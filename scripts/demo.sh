#!/usr/bin/env bash
# Shows the installed bundle at work: the demo loop rendered through it, as a DAW would, with a
# factory preset and a one-line account of what changed; then a snapshot of the editor.
set -euo pipefail
cd "$(dirname "$0")/.."

bundle="${1:-$HOME/.vst3/Tal Equalizer.vst3}"
host=build/tools/host/taleq-host
mkdir -p build/demo

"$host" render assets/demo-loop.flac build/demo/demo-loop-weight-air.wav \
    --bundle "$bundle" --factory "Weight + Air"
echo "Listen: build/demo/demo-loop-weight-air.wav (input: assets/demo-loop.flac)"

# The editor needs a display; a machine without one gets a virtual one.
if [ -n "${DISPLAY:-}" ]; then
    "$host" snapshot build/demo/editor.png --bundle "$bundle" --factory "Weight + Air"
else
    xvfb-run -a -s "-screen 0 1920x1080x24" "$host" snapshot build/demo/editor.png --bundle "$bundle" --factory "Weight + Air"
fi
