#!/usr/bin/env bash
# Cross-builds everything for Windows x64 into build-windows/ (or
# $SOLVANE_WINDOWS_BUILD_DIR) with Debian's MinGW-w64 compiler: the CLAP
# plug-in (solvanePhaser.clap), the VST3 bundle, the standalone
# solvanePhaser.exe, solvane-render.exe and the test program, then the
# installer and the zip (packages/). Extra arguments are passed to the build
# step, e.g. --target solvane_tests.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${SOLVANE_WINDOWS_BUILD_DIR:-$root/build-windows}"
build_type="${SOLVANE_BUILD_TYPE:-RelWithDebInfo}"
export SOLVANE_WINDOWS_DEPS="${SOLVANE_WINDOWS_DEPS:-/opt/solvane-windows-deps}"

"$root/scripts/setup-windows-deps.sh"

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
# pkg-config finds the Windows builds of the libraries, never this machine's.
export PKG_CONFIG_LIBDIR="$SOLVANE_WINDOWS_DEPS/lib/pkgconfig"
export PKG_CONFIG_PATH=""

# The framework's CMake package is this machine's: its helper runs here.
juce_dir="$(dirname "$(find /usr/lib -path '*cmake/JUCE-*/JUCEConfig.cmake' | head -n 1)")"

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/x86_64-w64-mingw32.cmake" \
    -DSOLVANE_WINDOWS_DEPS="$SOLVANE_WINDOWS_DEPS" -DJUCE_DIR="$juce_dir" \
    -DSOLVANE_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build_dir" -j"$(nproc)" "$@"
