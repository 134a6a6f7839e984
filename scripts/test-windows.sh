#!/usr/bin/env bash
# The Windows stage of CI: cross-builds the Windows bundle and host tool, then runs them under
# wine64 on a virtual display and compares them with the Linux build in build/:
#   - `check` passes on the Windows bundle;
#   - the demo loop rendered with each factory preset equals the Linux render to below -60 dB;
#   - listening to a band through the bundle's VST3 extension renders as on Linux, and so do a
#     render with band parameters automated, one with a Mid band and a 48 dB/oct high-pass and
#     one with a dynamic band keyed by a side-chain file;
#   - a user preset saved by the Windows build lands in the wine prefix's roaming application-data
#     folder, and renders the same on Windows and on Linux;
#   - the Windows editor, opened through the VST3 view, is laid out as the Linux one.
# Every wine command has a time limit; wine's own messages are filtered out and shown only when a
# step fails. Ends with one line "windows: N passed, N failed".
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

step_seconds=300

if [ -z "${TALEQ_WINDOWS_DISPLAY_READY:-}" ]; then
    scripts/build-windows.sh > build-windows.log 2>&1 || {
        echo "error: the Windows cross build failed; the end of build-windows.log:" >&2
        grep -v -e "^In file included" -e "Wdangling-pointer" build-windows.log | tail -n 60 >&2
        exit 1
    }
    echo "Windows bundle and host tool built (log: build-windows.log)"

    # The Linux reference: the same two targets the Linux build already made.
    cmake --build build --target TalEqualizer_VST3 taleq-host --parallel "$(nproc)" > build-windows-linux-reference.log 2>&1 || {
        echo "error: the Linux bundle and host tool in build/ did not build (scripts/build.sh first)" >&2
        tail -n 40 build-windows-linux-reference.log >&2
        exit 1
    }
    rm -f build-windows-linux-reference.log

    export TALEQ_WINDOWS_DISPLAY_READY=1
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

wine_binary=/usr/lib/wine/wine64
[ -x "$wine_binary" ] || wine_binary=$(command -v wine64)

linux_host="$root/build/tools/host/taleq-host"
linux_bundle="$root/build/TalEqualizer_artefacts/Release/VST3/Tal Equalizer.vst3"
windows_host="$root/build-windows/tools/host/taleq-host.exe"
windows_bundle="$root/build-windows/TalEqualizer_artefacts/Release/VST3/Tal Equalizer.vst3"
demo="$root/assets/demo-loop.flac"
out="$root/build-windows/checks"

# A fresh prefix each run: the preset check must see only what this run saved.
export WINEPREFIX="$root/build-windows/wine-prefix"
export WINEARCH=win64
export WINEDEBUG=-all
# No Mono or Gecko installers: nothing here needs them, and their dialogs would wait forever.
export WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX" "$out"
mkdir -p "$out"

cleanup() {
    timeout 30 wineserver -k > /dev/null 2>&1 || true
}
trap cleanup EXIT

source scripts/lib/tally.sh

# Runs a Windows program; its output (CR stripped) goes to $1, wine's noise is dropped. Returns the
# program's exit code, or 124 on time-out.
wine_run() {
    local log=$1
    shift
    local status=0
    timeout -k 10 "$step_seconds" "$wine_binary" "$@" > "$log.raw" 2>&1 || status=$?
    # Wine itself, not the program, may fail to start while its server is still settling: once
    # more after the server is idle.
    if [ $status -ne 0 ] && grep -q "^wine: failed to open \"" "$log.raw"; then
        timeout -k 10 60 wineserver -w || true
        status=0
        timeout -k 10 "$step_seconds" "$wine_binary" "$@" > "$log.raw" 2>&1 || status=$?
    fi
    tr -d '\r' < "$log.raw" | grep -v -E \
        -e '^[0-9a-f]{4}:(fixme|err|warn|trace|info):' \
        -e '^wine: (created|configuration|failed to open .*(syswow64|rundll32))' \
        -e '^X connection to .* broken' \
        -e '^(MESA|libEGL|ALSA lib|Could not initialize OpenGL)' > "$log" || true
    rm -f "$log.raw"
    [ $status -eq 124 ] && echo "(timed out after $step_seconds s)" >> "$log"
    return $status
}

echo "Windows checks under $("$wine_binary" --version 2>/dev/null || echo wine64), prefix $WINEPREFIX"
timeout -k 10 "$step_seconds" "$wine_binary" wineboot --init > "$out/wineboot.log" 2>&1 || {
    echo "error: wine could not set up its prefix" >&2
    tail -n 20 "$out/wineboot.log" >&2
    exit 1
}
timeout -k 10 "$step_seconds" wineserver -w || true

# 1. The plug-in as a Windows host sees it.
if wine_run "$out/check.log" "$windows_host" check --bundle "$windows_bundle" \
    && grep -q "^Check succeeded" "$out/check.log"; then
    pass "check on the Windows bundle: $(grep '^Check succeeded' "$out/check.log")"
else
    fail "check on the Windows bundle" "$out/check.log"
fi

# 2. Each factory preset renders the same on both systems. The names come from the product's own
# list, through the Linux host's answer to an unknown name.
presets_line=$("$linux_host" render "$demo" "$out/none.wav" --bundle "$linux_bundle" --factory "?" 2>&1 || true)
IFS=$'\n' read -r -d '' -a presets < <(echo "$presets_line" | sed -n 's/.*the factory presets are: //p' | sed 's/, /\n/g'; printf '\0') || true
if [ ${#presets[@]} -eq 0 ]; then
    echo "$presets_line" > "$out/preset-names.log"
    fail "reading the factory preset names from the Linux host" "$out/preset-names.log"
fi

echo "  render of $(basename "$demo") per factory preset, Windows against Linux:"
for preset in "${presets[@]}"; do
    slug=$(echo "$preset" | tr -c 'A-Za-z0-9\n' '-')
    linux_wav="$out/linux-$slug.wav"
    windows_wav="$out/windows-$slug.wav"
    log="$out/render-$slug.log"
    if ! "$linux_host" render "$demo" "$linux_wav" --bundle "$linux_bundle" --factory "$preset" > "$log" 2>&1; then
        fail "Linux render with \"$preset\"" "$log"
        continue
    fi
    if ! wine_run "$log" "$windows_host" render "$demo" "$windows_wav" --bundle "$windows_bundle" --factory "$preset"; then
        fail "Windows render with \"$preset\"" "$log"
        continue
    fi
    if figures=$(python3 tests/scripts/compare-renders.py "$linux_wav" "$windows_wav" --limit-db -60 2>&1); then
        pass "$(printf '%-20s %s' "$preset" "$figures")"
    else
        fail "$(printf '%-20s %s' "$preset" "$figures")"
    fi
done

# Renders INPUT ($3) with the host tool's remaining arguments through the Linux and the Windows
# bundle, as $out/linux-NAME.wav and $out/windows-NAME.wav ($2), and passes when the two agree to
# below -60 dB; $1 says what is rendered.
render_on_both() {
    local what=$1 name=$2 input=$3
    shift 3
    local log="$out/render-$name.log" figures=""
    if "$linux_host" render "$input" "$out/linux-$name.wav" --bundle "$linux_bundle" "$@" >> "$log" 2>&1 \
        && wine_run "$log" "$windows_host" render "$input" "$out/windows-$name.wav" --bundle "$windows_bundle" "$@" \
        && figures=$(python3 tests/scripts/compare-renders.py "$out/linux-$name.wav" "$out/windows-$name.wav" --limit-db -60 2>&1); then
        pass "$what: $figures"
    else
        fail "$what ${figures:-}" "$log"
    fi
}

# The band-listen extension is reached through the component's queryInterface, whose calling
# convention and interface layout differ on Windows.
render_on_both "listening to band 2 of \"Weight + Air\"" listen "$demo" --factory "Weight + Air" --listen 2

# Host automation of band parameters reaches the bands as it does on Linux: the factory preset's
# first band switched to a gain ramp, its third band's frequency swept.
render_on_both "\"Weight + Air\" with band 1's gain and band 3's frequency automated" automation "$demo" \
    --factory "Weight + Air" --automate "band1Gain:0:0,2:-12" --automate "band3Frequency:0:2000,3:8000"

# Bands placed on the mid and cut at 48 dB/oct: the encoding to mid and side and the steep
# cascade run in the Windows build as they do on Linux.
render_on_both "\"Weight + Air\" with a Mid bell and a 48 dB/oct high-pass" placed "$demo" \
    --factory "Weight + Air" --param band4Active=on --param band4Type=0 --param band4Frequency=1000 --param band4Gain=6 \
    --param band4Placement=3 --param band5Active=on --param band5Type=3 --param band5Frequency=80 --param band5Slope=3

# A dynamic band keyed by a side-chain file: the bundle's second input bus switched on and fed,
# under wine, as on Linux (a 1 kHz key for the first 2 s of the 4 s test signal).
python3 tests/scripts/make-test-signal.py "$out/sidechain-track.wav" > "$out/render-sidechain.log" 2>&1
python3 tests/scripts/make-test-signal.py "$out/sidechain-key.wav" --seconds 2 --tone 1000 >> "$out/render-sidechain.log" 2>&1
render_on_both "a dynamic band keyed by a side-chain file" sidechain "$out/sidechain-track.wav" \
    --sidechain "$out/sidechain-key.wav" --param band1Active=on --param band1Mode=dynamic --param band1DetectorSource=sidechain \
    --param band1Threshold=-30 --param band1Range=-9

# 3. A user preset saved by the Windows build lands in the roaming application-data folder.
preset_name="Saved On Windows"
appdata_windows=$(timeout -k 10 60 "$wine_binary" cmd /c echo %APPDATA% 2> /dev/null | tr -d '\r' | tail -n 1)
appdata=$(timeout -k 10 60 winepath -u "$appdata_windows" 2> /dev/null | tail -n 1)
version=$(scripts/version.sh)
expected="${appdata%/}/WrenfieldAudio/Tal Equalizer/version_$version/Presets/$preset_name.xml"
if wine_run "$out/save-preset.log" "$windows_host" save-preset "$preset_name" --factory "Weight + Air" \
    && [ -n "$appdata_windows" ] && [ -f "$expected" ]; then
    landed=$(realpath "$expected")
    pass "user preset saved under %APPDATA% ($appdata_windows): ${landed#"$WINEPREFIX"/}"
    cp "$expected" "$out/saved-on-windows.xml"
    if wine_run "$out/render-user.log" "$windows_host" render "$demo" "$out/windows-user.wav" \
            --bundle "$windows_bundle" --preset "$expected" \
        && "$linux_host" render "$demo" "$out/linux-user.wav" --bundle "$linux_bundle" \
            --preset "$out/saved-on-windows.xml" >> "$out/render-user.log" 2>&1 \
        && figures=$(python3 tests/scripts/compare-renders.py "$out/linux-user.wav" "$out/windows-user.wav" 2>&1); then
        pass "the saved preset renders the same on Linux: $figures"
    else
        fail "the saved preset renders the same on Linux ${figures:-}" "$out/render-user.log"
    fi
else
    echo "expected: $expected (APPDATA is \"$appdata_windows\")" >> "$out/save-preset.log"
    fail "user preset saved under %APPDATA%" "$out/save-preset.log"
fi

# 4. The editor opens through the VST3 interface on Windows and is laid out as on Linux.
snapshot_preset="Weight + Air"
if ! "$linux_host" snapshot "$out/editor-linux.png" --bundle "$linux_bundle" --factory "$snapshot_preset" > "$out/snapshot.log" 2>&1; then
    fail "Linux editor snapshot" "$out/snapshot.log"
elif ! wine_run "$out/snapshot.log" "$windows_host" snapshot "$out/editor-windows.png" --bundle "$windows_bundle" --factory "$snapshot_preset"; then
    fail "Windows editor snapshot through the VST3 view" "$out/snapshot.log"
elif figures=$(python3 tests/scripts/compare-snapshots.py "$out/editor-linux.png" "$out/editor-windows.png"         --diff "$out/editor-difference.png" 2>&1); then
    pass "Windows editor snapshot laid out as on Linux: $figures"
else
    echo "$figures (cells that differ: $out/editor-difference.png)" >> "$out/snapshot.log"
    fail "Windows editor snapshot laid out as on Linux" "$out/snapshot.log"
fi

tally windows
[ $failed -eq 0 ]
