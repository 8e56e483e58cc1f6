#!/usr/bin/env bash
# Builds everything and runs every test. Exits non-zero on any failure.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${SOLVANE_BUILD_DIR:-$root/build}"

"$root/scripts/build.sh"

# The tests never touch the user's real settings or presets.
test_home="$(mktemp -d)"
trap 'rm -rf "$test_home"' EXIT

cd "$build_dir"
HOME="$test_home" ctest --output-on-failure -j"$(nproc)" --timeout 600
