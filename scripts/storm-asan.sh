#!/usr/bin/env bash
# Runs the random input storm on the editor (the GUI host test
# TheEditorWithstandsAStormOfRandomInput) under AddressSanitizer with leak
# detection: builds the tests and the plug-in with g++ and the sanitizer into
# build-asan/ (or $SOLVANE_ASAN_BUILD_DIR) and runs the storm against that
# plug-in. g++, because clang's sanitizer runtime does not link into the
# plug-in module.
#
#   scripts/storm-asan.sh [events] [seed]      default 3000 events, seed 20261212
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${SOLVANE_ASAN_BUILD_DIR:-$root/build-asan}"
events="${1:-3000}"
seed="${2:-20261212}"

"$root/scripts/setup-deps.sh"

sanitizers="-fsanitize=address -fno-omit-frame-pointer"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
    -DCMAKE_C_FLAGS="$sanitizers" -DCMAKE_CXX_FLAGS="$sanitizers" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers" \
    -DCMAKE_MODULE_LINKER_FLAGS="$sanitizers" >/dev/null
cmake --build "$build_dir" --target solvane_tests solvanePhaser_CLAP -j"$(nproc)"

storm_home="$(mktemp -d)"
trap 'rm -rf "$storm_home"' EXIT

# Leaks in the system's own libraries (X11, fontconfig) are theirs, not ours.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/gui-clap/storm.lsan-suppressions:print_suppressions=1"

HOME="$storm_home" SOLVANE_TEST_PLUGIN="$build_dir/solvanePhaser.clap" \
    SOLVANE_STORM_EVENTS="$events" SOLVANE_STORM_SEED="$seed" \
    "$build_dir/tests/solvane_tests" --gtest_filter='GuiHostTest.TheEditorWithstandsAStormOfRandomInput'
