#!/usr/bin/env bash
# The packaging stage of CI: makes the three packages (scripts/package.sh) and checks each as a
# user gets it:
#   - .deb: lintian reports no error; it installs with dpkg into a clean root (only the dpkg
#     database, a copy of this system's, so that its dependencies are checked against what is really
#     installed), puts the VST3 in /usr/lib/vst3 and the LV2 in /usr/lib/lv2, `check` passes on the
#     installed VST3, and removing it leaves nothing behind;
#   - .tar.gz: its README's lines install the bundles into ~/.vst3 and ~/.lv2, where `check` and
#     lilv find them;
#   - LV2: the TTL files validate against the LV2 specifications, the parameters are those of
#     the VST3; the reference host jalv and Ardour 7, with a factory preset's state plus a Mid bell
#     and a 48 dB/oct high-pass, give the VST3's output; a session Ardour saved holds that state
#     and, reopened, gives the same output again; an Ardour automation lane on a band's gain is
#     followed, and a second track routed into the side-chain ducks a dynamic band, also after the
#     session is reopened;
#   - standalone: starts with no sound card, shows the editor, runs on JACK when a server is up,
#     and exits with status 0 when its window's close button is clicked;
#   - Windows installer, under wine: silent install, `check` and a factory preset rendered from the
#     installed bundle, one Add/Remove Programs entry after a second install, and a silent
#     uninstall that removes the bundle and the entry but keeps the user's preset.
# Ends with one line "packages: N passed, N failed". Leaves its files in build/packages-check/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

step_seconds=300

if [ -z "${TALEQ_PACKAGES_DISPLAY_READY:-}" ]; then
    started=$(date +%s)
    scripts/package.sh > build-package.log 2>&1 || {
        echo "error: scripts/package.sh failed; the end of build-package.log:" >&2
        tail -n 40 build-package.log >&2
        exit 1
    }
    echo "Packages made in $(($(date +%s) - started)) s (log: build-package.log)"
    cmake --build build --target taleq-host --parallel "$(nproc)" > /dev/null
    export TALEQ_PACKAGES_DISPLAY_READY=1
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

version=$(scripts/version.sh)
uri=$(sed -n -E 's/^set \(TALEQ_LV2_URI "([^"]+)"\)/\1/p' cmake/PluginFormats.cmake)
deb="$root/dist/tal-equalizer_${version}_$(dpkg --print-architecture).deb"
tarball="$root/dist/tal-equalizer-$version-linux-$(uname -m).tar.gz"
installer="$root/dist/Tal Equalizer $version Setup.exe"
host="$root/build/tools/host/taleq-host"
out="$root/build/packages-check"
rm -rf "$out"
mkdir -p "$out/home"
# What the hosts and the tools keep per user goes into a home of this run's own.
export HOME="$out/home"

source scripts/lib/tally.sh
size_of() { numfmt --to=iec-i --suffix=B --format=%.1f "$(stat -c %s "$1")"; }

background_pids=()
cleanup() {
    for pid in "${background_pids[@]}"; do
        kill "$pid" 2> /dev/null || true
    done
}
trap cleanup EXIT

# The reference: the VST3 from the Linux build renders the test signal with a factory preset and
# two more bands, a bell on the mid and a 48 dB/oct high-pass, so that the hosts below carry a
# band's placement and slope too. The signal's channels differ, so a mid band that leaked into the
# side (or the reverse) would show.
preset="Weight + Air"
check_preset="$preset, Mid bell, 48 dB/oct high-pass"
check_bands=(--param band4Active=on --param band4Type=0 --param band4Frequency=1000 --param band4Gain=6 --param band4Q=1
    --param band4Placement=3 --param band5Active=on --param band5Type=3 --param band5Frequency=80 --param band5Q=0.71
    --param band5Slope=3)
python3 tests/scripts/make-test-signal.py "$out/signal.wav"
"$host" render "$out/signal.wav" "$out/vst3.wav" --bundle "$root/build/TalEqualizer_artefacts/Release/VST3/Tal Equalizer.vst3" \
    --factory "$preset" "${check_bands[@]}" > "$out/vst3-render.log" 2>&1 || fail "VST3 reference render with \"$check_preset\"" "$out/vst3-render.log"

echo "Debian package $(basename "$deb") ($(size_of "$deb")):"
lintian --fail-on error --tag-display-limit 0 "$deb" > "$out/lintian.log" 2>&1 && lintian_status=0 || lintian_status=$?
if [ $lintian_status -eq 0 ] && ! grep -q "^E:" "$out/lintian.log"; then
    pass "lintian: no errors ($(grep -c "^W:" "$out/lintian.log" || true) warnings, $(grep -c "^I:" "$out/lintian.log" || true) notes)"
else
    fail "lintian reports errors" "$out/lintian.log"
fi

deb_root="$out/deb-root"
mkdir -p "$deb_root/var/lib/dpkg/updates" "$deb_root/var/lib/dpkg/info"
cp /var/lib/dpkg/status "$deb_root/var/lib/dpkg/status"
touch "$deb_root/var/lib/dpkg/available"
installed_vst3="$deb_root/usr/lib/vst3/Tal Equalizer.vst3"
installed_lv2="$deb_root/usr/lib/lv2/Tal Equalizer.lv2"
installed_app="$deb_root/usr/bin/tal-equalizer"
if dpkg --root="$deb_root" --force-script-chrootless -i "$deb" > "$out/dpkg-install.log" 2>&1 \
    && [ -f "$installed_vst3/Contents/x86_64-linux/Tal Equalizer.so" ] && [ -f "$installed_lv2/libTal Equalizer.so" ] && [ -x "$installed_app" ]; then
    pass "dpkg -i in a clean root: dependencies met, VST3 in /usr/lib/vst3, LV2 in /usr/lib/lv2, tal-equalizer in /usr/bin"
else
    fail "dpkg -i in a clean root" "$out/dpkg-install.log"
fi
if "$host" check --bundle "$installed_vst3" > "$out/deb-check.log" 2>&1; then
    pass "check on /usr/lib/vst3/Tal Equalizer.vst3: $(grep '^Check succeeded' "$out/deb-check.log")"
else
    fail "check on /usr/lib/vst3/Tal Equalizer.vst3" "$out/deb-check.log"
fi

echo "LV2 ($uri):"
# lv2_validate passes its files on unquoted: a copy of the bundle under a name without spaces.
cp -r "$installed_lv2" "$out/tal-equalizer.lv2"
if lv2_validate "$out/tal-equalizer.lv2"/*.ttl > "$out/lv2-validate.log" 2>&1 && grep -q "^Found 0 errors" "$out/lv2-validate.log"; then
    pass "lv2_validate: manifest.ttl, dsp.ttl and ui.ttl are valid ($(grep -o "^Found 0 errors.*" "$out/lv2-validate.log"))"
else
    fail "lv2_validate" "$out/lv2-validate.log"
fi
if python3 tests/scripts/check-lv2-parameters.py "$installed_lv2" "$uri" > "$out/lv2-parameters.log" 2>&1; then
    pass "filed as a parametric equalizer; the parameters, writable by hosts, named, ranged and in units as in the VST3; the state interface"
    sed 's/^/        /' "$out/lv2-parameters.log"
else
    fail "LV2 parameters" "$out/lv2-parameters.log"
fi

# A JACK server without a sound card, under a name of this run's own.
export JACK_DEFAULT_SERVER="taleq-packages-$$"
# The clients get 20 s to answer a cycle before the server drops them: the machine may be busy.
jackd --no-realtime -t 20000 -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 1024 > "$out/jackd.log" 2>&1 &
jackd_pid=$!
background_pids+=($jackd_pid)
timeout 20 jack_wait -w > /dev/null 2>&1 || fail "JACK server with the dummy driver did not start" "$out/jackd.log"

# The reference's state as an LV2 host stores it, from the preset the product itself saves.
preset_file="$HOME/.config/WrenfieldAudio/Tal Equalizer/version_$version/Presets/LV2 Check.xml"
"$host" save-preset "LV2 Check" --factory "$preset" "${check_bands[@]}" > "$out/save-preset.log" 2>&1 \
    && python3 tests/scripts/lv2-state.py bundle "$preset_file" "$out/lv2-state/weight-air.lv2" --uri "$uri" --label "$check_preset" \
        >> "$out/save-preset.log" 2>&1 \
    || fail "the reference's state as an LV2 preset" "$out/save-preset.log"

# The JACK client below runs on Debian's own Python, which has the JACK module (python3-jack-client).
export LV2_PATH="$deb_root/usr/lib/lv2:$out/lv2-state"
mkfifo "$out/jalv.input"
sleep 3600 > "$out/jalv.input" &
background_pids+=($!)
jalv -x -n taleq-jalv -l "$out/lv2-state/weight-air.lv2" "$uri" < "$out/jalv.input" > "$out/jalv.log" 2>&1 &
background_pids+=($!)
timeout 20 sh -c 'until jack_lsp 2> /dev/null | grep -q "^taleq-jalv:audio_out_2$"; do sleep 0.2; done' || true
if /usr/bin/python3 tests/scripts/jack-play-record.py "$out/signal.wav" "$out/jalv.wav" \
        --to taleq-jalv:audio_in_1,taleq-jalv:audio_in_2 --from taleq-jalv:audio_out_1,taleq-jalv:audio_out_2 > "$out/jalv-record.log" 2>&1 \
    && figures=$(python3 tests/scripts/compare-renders.py "$out/vst3.wav" "$out/jalv.wav" 2>&1); then
    pass "jalv with \"$check_preset\" as LV2 state gives the VST3's output: $figures"
else
    cat "$out/jalv.log" >> "$out/jalv-record.log"
    fail "jalv with \"$check_preset\" as LV2 state gives the VST3's output ${figures:-}" "$out/jalv-record.log"
fi

# Ardour 7, headless: a session with the plug-in and the preset's state processes the signal as the
# VST3 does, is saved, and when reopened in a new Ardour process still does (its bands intact).
ardour_session="$out/ardour-session"
# Runs tests/lv2/ardour-session.lua ($1: create or open) and plays the signal through the track
# into $2 while Ardour runs; Ardour saves the session when the recording is done.
ardour_run() {
    local action=$1 recording=$2 signals="$out/ardour-signals-$1"
    rm -rf "$signals"
    mkdir -p "$signals"
    timeout -k 10 "$step_seconds" ardour7-lua tests/lv2/ardour-session.lua "$action" "$ardour_session" "$uri" "$check_preset" "$signals" \
        > "$out/ardour-$action.log" 2>&1 &
    local ardour=$!
    for _ in $(seq 1 600); do
        [ -f "$signals/ready" ] || ! kill -0 "$ardour" 2> /dev/null && break
        sleep 0.2
    done
    local status=0
    [ -f "$signals/ready" ] && /usr/bin/python3 tests/scripts/jack-play-record.py "$out/signal.wav" "$recording" \
        --to "taleq-ardour:Check/audio_in 1,taleq-ardour:Check/audio_in 2" \
        --from "taleq-ardour:Check/audio_out 1,taleq-ardour:Check/audio_out 2" > "$out/ardour-$action-record.log" 2>&1 || status=1
    touch "$signals/done"
    wait "$ardour" || status=1
    cat "$out/ardour-$action-record.log" >> "$out/ardour-$action.log" 2> /dev/null || true
    return $status
}
# Ardour's JACK client now and then loses step with the server while a session loads ("JACK
# HALTED" in its log; the server reports requests it cannot read). That says nothing about the
# plug-in, so such a run is tried once more, and the retry is reported.
ardour_play() {
    ardour_run "$@" && return 0
    grep -q "JACK HALTED" "$out/ardour-$1.log" || return 1
    cp "$out/ardour-$1.log" "$out/ardour-$1-jack-halted.log"
    echo "  note  Ardour lost its JACK server during \"$1\" (log: ardour-$1-jack-halted.log); tried again"
    # A session half made cannot be made again in the same folder.
    [ "$1" = create ] && rm -rf "$ardour_session"
    ardour_run "$@"
}
echo "Ardour 7 ($(ardour7-lua --version 2>&1 | head -n 1 | sed 's/^ *//'), headless through ardour7-lua):"
if ardour_play create "$out/ardour.wav" && figures=$(python3 tests/scripts/compare-renders.py "$out/vst3.wav" "$out/ardour.wav" 2>&1); then
    pass "a track with the plug-in and \"$check_preset\" as LV2 preset gives the VST3's output: $figures"
else
    fail "a track with the plug-in and \"$check_preset\" gives the VST3's output ${figures:-}" "$out/ardour-create.log"
fi
saved_state=$(find "$ardour_session/plugins" -name state.ttl -printf '%T@ %p\n' 2> /dev/null | sort -n | tail -n 1 | cut -d' ' -f2-)
if [ -n "$saved_state" ] && python3 tests/scripts/lv2-state.py compare "$preset_file" "$saved_state" > "$out/ardour-state.log" 2>&1; then
    pass "the saved session holds the plug-in's state block: $(cat "$out/ardour-state.log")"
else
    fail "the saved session holds the plug-in's state block (${saved_state:-no state.ttl})" "$out/ardour-state.log"
fi
if ardour_play open "$out/ardour-reopened.wav" && figures=$(python3 tests/scripts/compare-renders.py "$out/vst3.wav" "$out/ardour-reopened.wav" 2>&1); then
    pass "the session reopened in a new Ardour still gives the VST3's output: $figures"
else
    fail "the session reopened gives the VST3's output ${figures:-}" "$out/ardour-open.log"
fi

# Ardour's own automation: a lane on "Band 1 Gain" (0 to -12 dB over 4 s) played on its dummy
# backend's 1 kHz sine and exported; then the session reopened in a new Ardour, lane and all. The
# VST3, given the same lane by the host tool, moves the same tone the same way.
# Runs a script of tests/lv2 ($1) with an action ($2: create or open) on a session folder ($3) into
# a log ($4). Ardour 7.3's export now and then frees its channels twice as it finishes, and aborts
# ("double free or corruption" or "free(): ..." in its log, inside Ardour's export code, with or
# without our plug-in); that says nothing about the plug-in, so such a run is tried again, up to
# three times, with a note.
ardour_export() {
    local script=$1 action=$2 session=$3 log=$4 status
    for attempt in 1 2 3; do
        [ "$action" = create ] && rm -rf "$session"
        timeout -k 10 "$step_seconds" ardour7-lua "tests/lv2/$script" "$action" "$session" "$uri" "$out" > "$log" 2>&1 && return 0
        status=$?
        [ $status -gt 128 ] && [ $status -ne 137 ] && grep -q -e "double free or corruption" -e "^free(): " -e "^corrupted " "$log" || return 1
        cp "$log" "${log%.log}-aborted-$attempt.log"
        echo "  note  Ardour aborted in its own export code during \"$action\" of $script (log: $(basename "${log%.log}")-aborted-$attempt.log); tried again"
    done
    return 1
}

automation_session="$out/ardour-automation-session"
python3 tests/scripts/make-test-signal.py "$out/tone.wav" --seconds 5 --tone 1000
"$host" render "$out/tone.wav" "$out/vst3-automation.wav" --bundle "$root/build/TalEqualizer_artefacts/Release/VST3/Tal Equalizer.vst3" \
    --param band1Active=on --automate band1Gain:0:0,4:-12 > "$out/vst3-automation.log" 2>&1 \
    || fail "VST3 render with an automated band 1 gain" "$out/vst3-automation.log"
for action in create open; do
    if ardour_export ardour-automation.lua "$action" "$automation_session" "$out/ardour-automation-$action.log" \
        && figures=$(python3 tests/scripts/check-tone-level.py "$out/$action.wav" --tone 1000 --lane 0:0,4:-12 \
            --reference "$out/vst3-automation.wav" 2>&1); then
        lane=$(sed -n 's/^lane //p' "$out/ardour-automation-$action.log")
        pass "$([ "$action" = create ] && echo "an automation lane" || echo "reopened, the lane") $lane; the export follows it, as the VST3 does: $figures"
    else
        echo "${figures:-}" >> "$out/ardour-automation-$action.log"
        fail "an automation lane on \"Band 1 Gain\" ($action) ${figures:-}" "$out/ardour-automation-$action.log"
    fi
    figures=""
done

# Ardour's side-chain: a second track, heard only through the plug-in's side-chain input and
# silent but for seconds 2 to 4, ducks the first track's dynamic band (on "Sidechain", range
# -12 dB) by 12 dB while it plays and not otherwise; reopened, the routing is kept and so is the
# band's source (the export ducks the same way).
sidechain_session="$out/ardour-sidechain-session"
for action in create open; do
    if ardour_export ardour-sidechain.lua "$action" "$sidechain_session" "$out/ardour-sidechain-$action.log" \
        && figures=$(python3 tests/scripts/check-tone-level.py "$out/sidechain-$action.wav" --tone 1000 \
            --lane 0:0,2:0,2:-12,4:-12,4:0 --times 1,1.9,2.5,3,3.9,5,5.9 2>&1); then
        routing=$(sed -n 's/^"Key" routed/routed/p' "$out/ardour-sidechain-$action.log")
        pass "$([ "$action" = create ] && echo "a second track" || echo "reopened, the second track") $routing; the first track's band ducks while it plays: $figures"
    else
        echo "${figures:-}" >> "$out/ardour-sidechain-$action.log"
        fail "a second track in the side-chain ($action) ${figures:-}" "$out/ardour-sidechain-$action.log"
    fi
    figures=""
done

echo "Standalone application:"
app_home="$out/standalone-home"
mkdir -p "$app_home"
# Returns once the application's window is mapped and its editor painted, with the window id in $window.
start_app() {
    local log=$1
    HOME="$app_home" "$installed_app" > "$log" 2>&1 &
    app_pid=$!
    background_pids+=($app_pid)
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Tal Equalizer$" 2> /dev/null | head -n 1) || window=""
    sleep 2
}
# Clicks the close button of JUCE's title bar, top right, as a user does; returns the exit status.
close_app() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" $((WIDTH - 18)) 12 click 1
    for _ in $(seq 1 100); do
        kill -0 "$app_pid" 2> /dev/null || break
        sleep 0.1
    done
    if kill -0 "$app_pid" 2> /dev/null; then
        kill "$app_pid"
        return 124
    fi
    wait "$app_pid"
}

start_app "$out/standalone.log"
if [ -n "$window" ]; then
    xwd -silent -id "$window" | xwdtopnm 2> /dev/null > "$out/standalone.ppm"
    pnmtopng < "$out/standalone.ppm" > "$out/standalone.png" 2> /dev/null
    if figures=$(python3 tests/scripts/check-window-picture.py "$out/standalone.ppm"); then
        pass "window with the editor, on JACK: $figures (build/packages-check/standalone.png)"
    else
        fail "window with the editor: $figures" "$out/standalone.log"
    fi
    if jack_lsp 2> /dev/null | grep -q "^Tal Equalizer:"; then
        pass "runs on the JACK server: $(jack_lsp | grep -c "^Tal Equalizer:") ports"
    else
        jack_lsp >> "$out/standalone.log" 2>&1
        fail "runs on the JACK server" "$out/standalone.log"
    fi
    close_app && status=0 || status=$?
    if [ $status -eq 0 ]; then
        pass "exits with status 0 when the close button is clicked"
    else
        fail "exits cleanly on close (status $status)" "$out/standalone.log"
    fi
else
    fail "window of the standalone application did not appear" "$out/standalone.log"
fi

# No audio device at all: without the JACK server, on a machine without a sound card.
kill "$jackd_pid" 2> /dev/null || true
sleep 1
rm -f "$app_home/.config/Tal Equalizer.settings"
start_app "$out/standalone-no-device.log"
if [ -n "$window" ] && xwd -silent -id "$window" | xwdtopnm 2> /dev/null > "$out/standalone-no-device.ppm" \
    && figures=$(python3 tests/scripts/check-window-picture.py "$out/standalone-no-device.ppm") && close_app; then
    pnmtopng < "$out/standalone-no-device.ppm" > "$out/standalone-no-device.png" 2> /dev/null
    pass "with no audio device at all it still opens its window ($figures) and closes cleanly"
else
    fail "with no audio device at all it opens its window and closes cleanly ${figures:-}" "$out/standalone-no-device.log"
fi

echo "Archive $(basename "$tarball") ($(size_of "$tarball")):"
tar_home="$out/tar-home"
mkdir -p "$tar_home" "$out/tar"
tar -xzf "$tarball" -C "$out/tar"
unpacked="$out/tar/tal-equalizer-$version"
if (cd "$unpacked" && grep -E '^    mkdir -p ' README.txt | HOME="$tar_home" bash -e) > "$out/tar-install.log" 2>&1 \
    && HOME="$tar_home" "$host" check >> "$out/tar-check.log" 2>&1 \
    && HOME="$tar_home" env -u LV2_PATH lv2ls | grep -qx "$uri"; then
    pass "the README's lines install into ~/.vst3 (check passes) and ~/.lv2 (lilv lists $uri)"
else
    cat "$out/tar-check.log" >> "$out/tar-install.log" 2> /dev/null || true
    fail "the README's lines install into ~/.vst3 and ~/.lv2" "$out/tar-install.log"
fi

if dpkg --root="$deb_root" --force-script-chrootless -r tal-equalizer > "$out/dpkg-remove.log" 2>&1 \
    && [ -z "$(find "$deb_root/usr" -type f 2> /dev/null)" ]; then
    pass "dpkg -r removes every file it installed"
else
    find "$deb_root/usr" -type f >> "$out/dpkg-remove.log" 2>&1
    fail "dpkg -r removes every file it installed" "$out/dpkg-remove.log"
fi

echo "Windows installer $(basename "$installer") ($(size_of "$installer")), under wine:"
scripts/test-windows-installer.sh "$installer" "$out/windows" && windows_status=0 || windows_status=$?
windows_passed=$(sed -n 's/^windows installer: \([0-9]*\) passed.*/\1/p' "$out/windows/summary" 2> /dev/null || echo 0)
windows_failed=$(sed -n 's/^windows installer: [0-9]* passed, \([0-9]*\) failed.*/\1/p' "$out/windows/summary" 2> /dev/null || echo 1)
passed=$((passed + ${windows_passed:-0}))
failed=$((failed + ${windows_failed:-1}))
[ $windows_status -eq 0 ] || [ "${windows_failed:-1}" -gt 0 ] || failed=$((failed + 1))

tally packages
[ $failed -eq 0 ]
