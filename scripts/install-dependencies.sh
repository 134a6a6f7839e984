#!/usr/bin/env bash
# Installs the Debian packages that building and testing need. Safe to run again.
set -euo pipefail
source "$(dirname "$0")/lib/packages.sh"

packages=(
    build-essential cmake ninja-build ccache pkg-config
    juce-modules-source
    libfreetype-dev libfontconfig1-dev libasound2-dev libjack-jackd2-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libgl-dev
    zlib1g-dev libpng-dev libjpeg-dev libflac-dev
    googletest libgtest-dev libbenchmark-dev
    liblilv-dev lilv-utils lsp-plugins-lv2 x42-plugins
    clang libclang-rt-14-dev clang-format-14
    xvfb xauth
    fonts-dejavu-core
)

install_missing_packages "${packages[@]}"
