#!/usr/bin/env bash
# The 64-bit ARM build, tested on this x86-64 machine under user-mode QEMU
# (qemu-aarch64-static with the multiarch arm64 libraries; nothing registered
# with binfmt). scripts/test.sh runs it after the native tests; it also runs
# alone, after a native build (it needs build/ for the comparisons).
#
#  1. cross-builds every arm64 artefact (scripts/build-arm64.sh);
#  2. runs the arm64 test program's DSP, parameter, processor, state, preset,
#     CLAP-layer, LV2-bundle and packaging tests under emulation;
#  3. renders through the arm64 CLAP build under emulation and compares with
#     the native render: bit for bit where both take the fused path, else to 1e-6;
#  4. saves a state in each build and loads it in the other.
#
# Skipped, with a message, only when the cross compiler or QEMU is missing
# after setup has tried to install them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
native_dir="${SOLVANE_BUILD_DIR:-$root/build}"
arm_dir="${SOLVANE_ARM64_BUILD_DIR:-$root/build-arm64}"

"$root/scripts/setup-arm64-deps.sh" || echo "arm64: installing the cross toolchain failed" >&2

if ! command -v aarch64-linux-gnu-g++ >/dev/null || ! command -v qemu-aarch64-static >/dev/null; then
    echo "arm64: SKIPPED: no cross compiler (g++-aarch64-linux-gnu) or qemu-aarch64-static (qemu-user-static);" \
         "scripts/setup-arm64-deps.sh installs them" >&2
    exit 0
fi

SOLVANE_BUILD_DIR="$native_dir" SOLVANE_ARM64_BUILD_DIR="$arm_dir" "$root/scripts/build-arm64.sh"

# The chains' std::fma must be the processor's fused instructions, not a call
# into the maths library: the all-pass loops hold fmsub and fmadd.
core_object="$(find "$arm_dir/source" -name PhaserCore.cpp.o | head -n 1)"
core_code="$(aarch64-linux-gnu-objdump -d -r --no-show-raw-insn "$core_object")"
if ! grep -qE $'\tfmadd\t' <<<"$core_code" || ! grep -qE $'\tfmsub\t' <<<"$core_code" \
        || grep -qE 'CALL26[[:space:]]+fmaf?$' <<<"$core_code"; then
    echo "arm64: the processing core's chains are not built with fused multiply-adds" >&2
    exit 1
fi

emulate=(qemu-aarch64-static -L /)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"

# Every suite of the test program runs here but these: the real-host tests
# (Ardour, jalv, JACK: the hosts are this machine's x86-64 programs and cannot
# load an arm64 plug-in); the ones that start solvane-render through a shell,
# which cannot start an arm64 program without binfmt (the renders below run it
# under emulation instead); EditorInputTest and UnderWindowManagerTest,
# which type, click and drag through the X server and wait on real-time
# deadlines (the value bubble's two seconds, a window manager's focus) that an
# emulated editor misses on a loaded machine; and StandaloneWindowTest, which
# starts the stand-alone program itself (no binfmt here) and clicks through
# its menus. A new suite runs under emulation unless it is named here.
suites='-*ArdourHeadless*:ArdourSession*:JackHosts*:*ProgramEnding*'
suites+=':RenderTool*:RenderThroughClap*:EditorInputTest*:UnderWindowManagerTest*:StandaloneWindowTest*'

run_tests=("${emulate[@]}" "$arm_dir/tests/solvane_tests" --gtest_filter="$suites" --gtest_brief=1)
if [ -z "${DISPLAY:-}" ]; then
    run_tests=(xvfb-run -a -s "-screen 0 1920x1080x24" "${run_tests[@]}")
fi

echo "arm64: the test program under qemu-aarch64-static"
start=$SECONDS
HOME="$work/home" "${run_tests[@]}"
echo "arm64: tests passed in $((SECONDS - start)) s"

native_render=("$native_dir/tools/render/solvane-render" --plugin "$native_dir/solvanePhaser.clap")
other_render=("${emulate[@]}" "$arm_dir/tools/render/solvane-render" --plugin "$arm_dir/solvanePhaser.clap")
[ -x "${native_render[0]}" ] || { echo "arm64: no native solvane-render in $native_dir; build it first" >&2; exit 1; }

# The arm64 chains always fuse; the native ones where this processor has FMA.
if grep -qw fma /proc/cpuinfo; then
    exactness=(--exact)
    echo "arm64: this processor has FMA, so both builds take the fused path: the renders must match bit for bit"
else
    exactness=()
    echo "arm64: this processor has no FMA, so the native build takes the plain path: the renders must match to 1e-6"
fi

compare() {
    # Debian's Python, which has numpy (another python3 may come first on the path).
    /usr/bin/python3 "$root/scripts/compare-wavs.py" "$1" "$2" 1e-6 "${exactness[@]}"
}

label=arm64
other_path() { printf '%s' "$1"; }
source "$root/scripts/compare-builds.sh"
compare_builds
