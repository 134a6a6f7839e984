#!/usr/bin/env bash
# Checks the Windows installer under wine64 in a fresh prefix, as scripts/test-packages.sh runs it
# (on a virtual display): a silent install puts the bundle into the 64-bit Common Files VST3 folder,
# the Windows host tool's `check` passes on it and a factory preset rendered through it equals the
# Linux render, Add/Remove Programs lists it once with publisher, version and size, a second
# install over the first still lists it once, and a silent uninstall removes the bundle, its
# uninstaller and the entry while a user preset saved before stays.
#
#   scripts/test-windows-installer.sh "dist/Tal Equalizer VERSION Setup.exe" OUT_DIR
#
# Writes "windows installer: N passed, N failed" to OUT_DIR/summary and prints it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
installer=$(realpath "$1")
out=$2
rm -rf "$out"
mkdir -p "$out"
out=$(realpath "$out")

step_seconds=300
wine_binary=/usr/lib/wine/wine64
[ -x "$wine_binary" ] || wine_binary=$(command -v wine64)
windows_host="$root/build-windows/tools/host/taleq-host.exe"
linux_host="$root/build/tools/host/taleq-host"
version=$(scripts/version.sh)

export WINEPREFIX="$root/build-windows/installer-prefix"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"

source scripts/lib/tally.sh
finish() {
    timeout 30 wineserver -k > /dev/null 2>&1 || true
    tally "windows installer" | tee "$out/summary" | sed 's/^/  /'
}
trap finish EXIT

# Runs a Windows program and waits until every process it started has ended (the uninstaller
# hands over to a copy of itself); its output, without wine's own noise, goes to $1.
wine_run() {
    local log=$1
    shift
    local status=0
    timeout -k 10 "$step_seconds" "$wine_binary" "$@" > "$log.raw" 2>&1 || status=$?
    timeout -k 10 "$step_seconds" wineserver -w || true
    tr -d '\r' < "$log.raw" | grep -v -E \
        -e '^[0-9a-f]{4}:(fixme|err|warn|trace|info):' \
        -e '^wine: (created|configuration)' \
        -e '^(MESA|libEGL|ALSA lib|Could not initialize OpenGL)' > "$log" || true
    rm -f "$log.raw"
    return $status
}

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
entries() {
    timeout -k 10 60 "$wine_binary" reg query "$uninstall_key" /s 2> /dev/null | tr -d '\r' \
        | grep -c -E '^ +DisplayName +REG_SZ +Tal Equalizer$' || true
}

timeout -k 10 "$step_seconds" "$wine_binary" wineboot --init > "$out/wineboot.log" 2>&1 || {
    fail "wine could not set up its prefix" "$out/wineboot.log"
    exit 1
}
timeout -k 10 "$step_seconds" wineserver -w || true

bundle_windows='C:\Program Files\Common Files\VST3\Tal Equalizer.vst3'
bundle="$WINEPREFIX/drive_c/Program Files/Common Files/VST3/Tal Equalizer.vst3"
uninstaller="$WINEPREFIX/drive_c/Program Files/Wrenfield Audio/Tal Equalizer/Uninstall.exe"

if wine_run "$out/install.log" "$installer" /S && [ -f "$bundle/Contents/x86_64-win/Tal Equalizer.vst3" ] && [ -f "$uninstaller" ]; then
    pass "silent install into %CommonProgramFiles%\\VST3\\Tal Equalizer.vst3, uninstaller in Program Files\\Wrenfield Audio"
else
    fail "silent install" "$out/install.log"
fi

if wine_run "$out/check.log" "$windows_host" check --bundle "$bundle_windows" && grep -q "^Check succeeded" "$out/check.log"; then
    pass "check on the installed bundle: $(grep '^Check succeeded' "$out/check.log")"
else
    fail "check on the installed bundle" "$out/check.log"
fi

preset="Weight + Air"
demo="$root/assets/demo-loop.flac"
if wine_run "$out/render.log" "$windows_host" render "$demo" "$out/installed.wav" --bundle "$bundle_windows" --factory "$preset" \
    && "$linux_host" render "$demo" "$out/linux.wav" --bundle "$root/build/TalEqualizer_artefacts/Release/VST3/Tal Equalizer.vst3" \
        --factory "$preset" >> "$out/render.log" 2>&1 \
    && figures=$(python3 tests/scripts/compare-renders.py "$out/linux.wav" "$out/installed.wav" 2>&1); then
    pass "\"$preset\" rendered through the installed bundle equals the Linux render: $figures"
else
    fail "\"$preset\" rendered through the installed bundle ${figures:-}" "$out/render.log"
fi

timeout -k 10 60 "$wine_binary" reg query "$uninstall_key\\Tal Equalizer" 2> /dev/null | tr -d '\r' > "$out/registry.log" || true
if grep -q -E "Publisher +REG_SZ +Wrenfield Audio$" "$out/registry.log" \
    && grep -q -E "DisplayVersion +REG_SZ +$version$" "$out/registry.log" \
    && grep -q -E "EstimatedSize +REG_DWORD +0x[0-9a-f]*[1-9a-f]" "$out/registry.log" \
    && grep -q -E "QuietUninstallString +REG_SZ +.*Uninstall.exe\" /S$" "$out/registry.log" \
    && [ "$(entries)" = 1 ]; then
    size=$(printf '%d' "$(sed -n -E 's/.*EstimatedSize +REG_DWORD +(0x[0-9a-f]+).*/\1/p' "$out/registry.log")")
    pass "Add/Remove Programs entry: publisher Wrenfield Audio, version $version, $size KB, quiet uninstall"
else
    fail "Add/Remove Programs entry" "$out/registry.log"
fi

if wine_run "$out/reinstall.log" "$installer" /S && [ "$(entries)" = 1 ] && [ -f "$bundle/Contents/x86_64-win/Tal Equalizer.vst3" ]; then
    pass "a second install over the first keeps one entry and the bundle"
else
    echo "entries: $(entries)" >> "$out/reinstall.log"
    fail "a second install over the first keeps one entry" "$out/reinstall.log"
fi

user_preset="Kept After Uninstall"
wine_run "$out/save-preset.log" "$windows_host" save-preset "$user_preset" --factory "$preset" || true
appdata_windows=$(timeout -k 10 60 "$wine_binary" cmd /c echo %APPDATA% 2> /dev/null | tr -d '\r' | tail -n 1)
appdata=$(timeout -k 10 60 winepath -u "$appdata_windows" 2> /dev/null | tail -n 1)
saved="${appdata%/}/WrenfieldAudio/Tal Equalizer/version_$version/Presets/$user_preset.xml"
[ -f "$saved" ] || fail "saving a user preset before the uninstall" "$out/save-preset.log"

if wine_run "$out/uninstall.log" "$uninstaller" /S && [ ! -e "$bundle" ] && [ ! -e "$uninstaller" ] && [ "$(entries)" = 0 ]; then
    pass "silent uninstall removes the bundle, the uninstaller and the entry"
else
    { echo "bundle left: $([ -e "$bundle" ] && echo yes || echo no), uninstaller left: $([ -e "$uninstaller" ] && echo yes || echo no), entries: $(entries)"; } >> "$out/uninstall.log"
    fail "silent uninstall removes the bundle, the uninstaller and the entry" "$out/uninstall.log"
fi
if [ -f "$saved" ]; then
    pass "the user preset saved before stays: ${saved#"$WINEPREFIX"/}"
else
    fail "the user preset saved before the uninstall is gone ($saved)"
fi

[ $failed -eq 0 ]
