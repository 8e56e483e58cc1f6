#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the tools need.
# Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config git
    juce-modules-source
    libgtest-dev libgmock-dev libbenchmark-dev
    libfftw3-dev
    libfreetype-dev libfontconfig1-dev libx11-dev libxext-dev libxrandr-dev
    libxinerama-dev libxcursor-dev libxtst-dev libasound2-dev libpng-dev libjpeg-dev zlib1g-dev
    fonts-league-spartan
    xvfb xauth
    # A window manager, so the embedded-editor tests run as on a desktop.
    openbox
    # The layer tests compile the core with Clang too; the layer picture uses Graphviz.
    clang graphviz
    python3 python3-pil python3-numpy python3-cairo
    # JACK for the standalone; the real hosts and tools the host tests run
    # (sordi carries sord_validate, which lv2_validate calls); CPack's .deb.
    libjack-jackd2-dev jackd2
    ardour jalv lilv-utils lv2-dev liblilv-dev sordi
    dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    # jackd2 asks whether to allow real-time priority; answer it up front.
    echo "jackd2 jackd/tweak_rt_limits boolean false" | "${sudo_cmd[@]}" debconf-set-selections
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The Windows cross-build's compiler, Wine and libraries (scripts/build-windows.sh);
# the Linux build does not need them, so a failure here only warns.
"$(dirname "$0")/setup-windows-deps.sh" || echo "setup: the Windows cross-build's dependencies failed to install" >&2
