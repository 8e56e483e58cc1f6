#!/usr/bin/env bash
# Cross-builds everything for 64-bit ARM Linux (aarch64) into build-arm64/ (or
# $SOLVANE_ARM64_BUILD_DIR): the CLAP, VST3, LV2 and standalone plug-ins,
# solvane-render, the tools and the test program. Extra arguments are passed to
# the build step, e.g. --target solvane_tests.
#
# The LV2 bundle is finished by solvane-lv2-bundle built for this machine, so
# that one target of the native tree (build/, or $SOLVANE_BUILD_DIR) is built
# first; with ccache warm that costs little.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
native_dir="${SOLVANE_BUILD_DIR:-$root/build}"
build_dir="${SOLVANE_ARM64_BUILD_DIR:-$root/build-arm64}"
build_type="${SOLVANE_BUILD_TYPE:-RelWithDebInfo}"

"$root/scripts/setup-arm64-deps.sh"

# The native tool; build.sh configures the native tree if needed.
SOLVANE_BUILD_DIR="$native_dir" "$root/scripts/build.sh" --target solvane-lv2-bundle

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/aarch64-linux-gnu.cmake" \
    -DSOLVANE_HOST_LV2_BUNDLE_TOOL="$native_dir/tools/lv2-bundle/solvane-lv2-bundle" \
    -DSOLVANE_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build_dir" -j"$(nproc)" "$@"
