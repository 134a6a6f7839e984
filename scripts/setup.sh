#!/usr/bin/env bash
# A newcomer's first command: installs what is needed, builds the plug-in (all its formats) and the
# host tool that the demonstration runs, installs the VST3 bundle for this user and runs the
# demonstration. The tests and benchmarks are left to scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh
scripts/build.sh TalEqualizer_All taleq-host

bundle="build/TalEqualizer_artefacts/Release/VST3/Tal Equalizer.vst3"
destination="$HOME/.vst3"
mkdir -p "$destination"
rm -rf "$destination/Tal Equalizer.vst3"
cp -r "$bundle" "$destination/"
echo "Installed: $destination/Tal Equalizer.vst3"

scripts/demo.sh "$destination/Tal Equalizer.vst3"
