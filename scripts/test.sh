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
run=(ctest --output-on-failure -j"$(nproc)" --timeout 600)

# GUI tests render headless, but the framework still wants an X display to
# connect to; give them a virtual one when there is none.
if [ -z "${DISPLAY:-}" ]; then
    run=(xvfb-run -a -s "-screen 0 1920x1080x24" "${run[@]}")
fi

HOME="$test_home" "${run[@]}"

# The 64-bit ARM build, cross-built and run under user-mode QEMU: its tests,
# and its renders and states against this build's.
"$root/scripts/test-arm64.sh"

# The Windows x64 build, cross-built and run under Wine: its tests, its renders
# and states against this build's, and its installer.
"$root/scripts/test-windows.sh"
