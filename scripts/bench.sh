#!/usr/bin/env bash
# Builds the benchmarks in a release build for generic x86-64 (build-release/,
# no -march flags; the all-pass chains switch to FMA at run time where the
# processor has it) and prints the cost of the audio path: the real processBlock
# (float, stereo, 48 kHz, 512-sample blocks, LFO running) against the bare
# all-pass chain, and how many times faster than real time it runs on one core.
# Extra arguments go to the benchmark binary (e.g. --benchmark_repetitions=9).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${SOLVANE_BENCH_BUILD_DIR:-$root/build-release}"

"$root/scripts/setup-deps.sh"

# Builds share the machine: take the build lock when there is one.
lock="${SOLVANE_BUILD_LOCK:-$root/../build.lock}"
with_lock=()
[ -e "$lock" ] && with_lock=(flock "$lock")

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Only the benchmark target is built, so the plug-in formats cost nothing here.
# (JUCE's shared plug-in code refuses to compile with no format enabled at all.)
"${with_lock[@]}" cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSOLVANE_BUILD_TESTS=OFF >/dev/null
"${with_lock[@]}" cmake --build "$build_dir" --target solvane_bench -j"$(nproc)"

results="$(mktemp)"
trap 'rm -f "$results"' EXIT

# One core, several repetitions; the table uses the medians.
taskset -c 0 "$build_dir/bench/solvane_bench" \
    --benchmark_filter='^(ProcessBlock|PlainAllPassChain)/' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$results" --benchmark_out_format=json "$@"

python3 - "$results" <<'PY'
import json, sys

runs = json.load(open(sys.argv[1]))["benchmarks"]
median = {r["run_name"]: r for r in runs if r.get("aggregate_name") == "median"}
if not median:  # run without repetitions
    median = {r["run_name"]: r for r in runs if r.get("run_type") == "iteration"}

def cpu_us(run):
    return run["cpu_time"] * {"ns": 1e-3, "us": 1.0, "ms": 1e3}[run["time_unit"]]

print()
print("poles | processBlock us/block | bare chain us/block | full/bare | x real time | x real time, unfused chains")
print("------|-----------------------|---------------------|-----------|-------------|-----------------------------")
for poles in (4, 14, 64):
    full = median.get(f"ProcessBlock/float/stereo/poles:{poles}/fused:1")
    plain = median.get(f"ProcessBlock/float/stereo/poles:{poles}/fused:0")
    bare = median.get(f"PlainAllPassChain/stereo/{poles}")
    if not full or not bare:
        continue
    f, b = cpu_us(full), cpu_us(bare)
    unfused = f"{plain['realtime']:.0f}" if plain else "-"
    print(f"{poles:5d} | {f:21.2f} | {b:19.2f} | {f / b:9.2f} | {full['realtime']:11.0f} | {unfused:>27}")

print()
print("goals: at least 400x real time at 14 poles and 150x at 64 poles (stereo, 48 kHz, one core)")
PY
