#!/usr/bin/env bash
# Installs what making the packages and checking them needs: NSIS for the Windows installer, the
# Debian packaging tools and lintian, the LV2 validators, the reference LV2 host (jalv) and Ardour 7
# with a JACK server to run them on, and the X tools that drive the standalone application. Safe to
# run again.
set -euo pipefail
source "$(dirname "$0")/lib/packages.sh"

packages=(
    nsis
    dpkg-dev lintian
    lv2-dev sordi lilv-utils jalv ardour jackd2 libjack-jackd2-dev
    xdotool x11-apps netpbm python3-jack-client
    python3
)

install_missing_packages "${packages[@]}"
