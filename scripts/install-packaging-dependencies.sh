#!/usr/bin/env bash
# Installs what making the packages and checking them needs: NSIS for the Windows installer, the
# Debian packaging tools and lintian, the LV2 validators, the reference LV2 host (jalv) and Ardour 7
# with a JACK server to run them on, and the X tools that drive the standalone application. Safe to
# run again.
set -euo pipefail

packages=(
    nsis
    dpkg-dev lintian
    lv2-dev sordi lilv-utils jalv ardour jackd2 libjack-jackd2-dev
    xdotool x11-apps netpbm python3-jack-client
    python3
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
