#!/usr/bin/env bash
# Fuzzes the plug-in's state inputs (host blobs for setStateInformation, text for
# loadPresetXml) with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer. Builds with clang into build-fuzz/ (or
# $SOLVANE_FUZZ_BUILD_DIR), starts from tests/presets/corpus and keeps what it
# finds in the build folder. Any crashing input lands in build-fuzz/fuzz-artifacts/;
# copy it into tests/presets/corpus so the regression test keeps it.
#
#   scripts/fuzz-state.sh [seconds] [runs]   default 300 seconds, no limit on runs
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${SOLVANE_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-300}"
runs="${2:--1}"

"$root/scripts/setup-deps.sh"

# clang and its libFuzzer runtime are needed here only, not by the normal build.
missing=()
for p in clang libclang-rt-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# UndefinedBehaviorSanitizer reports are fatal except for the framework faults
# listed in the suppressions file, which have to be recoverable to be suppressed.
sanitizers="-fsanitize=address,undefined -fsanitize-recover=undefined -fno-omit-frame-pointer"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$root/tests/presets/StateFuzzTarget.ubsan-suppressions"

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$sanitizers -fsanitize=fuzzer-no-link" \
    -DCMAKE_CXX_FLAGS="$sanitizers -fsanitize=fuzzer-no-link" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
    -DSOLVANE_BUILD_BENCHMARKS=OFF -DSOLVANE_BUILD_FUZZERS=ON >/dev/null
cmake --build "$build_dir" --target solvane_state_fuzzer -j"$(nproc)"

work_corpus="$build_dir/state-corpus"
artifacts="$build_dir/fuzz-artifacts"
mkdir -p "$work_corpus" "$artifacts"

# The plug-in lists the user preset folder on construction; keep it away from the real one.
fuzz_home="$(mktemp -d)"
trap 'rm -rf "$fuzz_home"' EXIT

HOME="$fuzz_home" "$build_dir/tests/solvane_state_fuzzer" \
    -max_total_time="$seconds" -runs="$runs" -timeout=10 -rss_limit_mb=4096 -max_len=8192 \
    -dict="$root/tests/presets/StateFuzzTarget.dict" \
    -artifact_prefix="$artifacts/" -print_final_stats=1 \
    "$work_corpus" "$root/tests/presets/corpus"
