#!/usr/bin/env bash
# Configures and builds everything into build/ (or $SOLVANE_BUILD_DIR).
# Extra arguments are passed to the build step, e.g. --target solvane_tests.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${SOLVANE_BUILD_DIR:-$root/build}"
build_type="${SOLVANE_BUILD_TYPE:-RelWithDebInfo}"

"$root/scripts/setup-deps.sh"

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Paths relative to the checkout, so another clone or work tree hits the same cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" >/dev/null
cmake --build "$build_dir" -j"$(nproc)" "$@"
