#!/usr/bin/env bash
# Installs what the 64-bit ARM cross build and its emulated tests need, on top
# of what the native build needs: Debian's cross compiler, user-mode QEMU, and
# the arm64 development libraries through multiarch. Safe to run again.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/scripts/setup-deps.sh"

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

# The arm64 libraries come from Debian's own archive, as a second architecture.
added_arch=0
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    "${sudo_cmd[@]}" dpkg --add-architecture arm64
    added_arch=1
fi

packages=(
    g++-aarch64-linux-gnu qemu-user-static
    # What the framework, the plug-in, the tools and the tests link, for arm64.
    # pkgconf:arm64 brings aarch64-linux-gnu-pkg-config.
    libfreetype-dev:arm64 libfontconfig1-dev:arm64 libx11-dev:arm64 libxext-dev:arm64
    libxrandr-dev:arm64 libxinerama-dev:arm64 libxcursor-dev:arm64 libasound2-dev:arm64
    libxtst-dev:arm64 libpng-dev:arm64 libjpeg-dev:arm64 zlib1g-dev:arm64 libfftw3-dev:arm64
    libjack-jackd2-dev:arm64 libgtest-dev:arm64 liblilv-dev:arm64 pkgconf:arm64
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ] || [ "$added_arch" -eq 1 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    # The arm64 libraries must be the very versions of the installed amd64
    # ones, so this may bring those up to date too.
    [ ${#missing[@]} -gt 0 ] && "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
exit 0
