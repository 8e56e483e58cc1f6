#!/usr/bin/env bash
# Runs the stress host (tools/stress-host): instances of the plug-in, each with
# its own audio thread, while the main thread saves and loads state, converts
# values, opens editors, activates, creates and destroys instances.
#
#   scripts/stress.sh [plain|thread|address] [seconds] [instances] [seed]
#
# plain builds into build/ and thread (ThreadSanitizer) into build-tsan/ with
# g++; address (AddressSanitizer with leak detection, and UndefinedBehavior-
# Sanitizer) into build-asan/ with clang, whose sanitizer runtime the module and
# the host then share as a library. The sanitizer runs fail on any report;
# thread-suppressions.txt beside the stress host lists the framework's races
# that are not ours, each with its reason. Under a sanitizer the audio threads
# run at half real time so that the main thread gets its share, and the call
# bounds are scaled for the instrumented code (an editor takes a minute to open
# under ThreadSanitizer).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kind="${1:-plain}"
seconds="${2:-60}"
instances="${3:-8}"
seed="${4:-1}"

"$root/scripts/setup-deps.sh"

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

compiler=(gcc g++)
link_flags=""

case "$kind" in
    plain)   build_dir="${SOLVANE_BUILD_DIR:-$root/build}"; flags=""; slowdown=1; speed=4 ;;
    thread)  build_dir="$root/build-tsan"; flags="-fsanitize=thread -fno-omit-frame-pointer"; slowdown=100; speed=0.5 ;;
    address) build_dir="$root/build-asan"; compiler=(clang clang++)
             flags="-fsanitize=address,undefined -fsanitize-recover=undefined -fno-omit-frame-pointer"
             link_flags="-shared-libsan"; slowdown=50; speed=0.5
             # clang's runtime, needed here only, not by the normal build.
             for p in clang libclang-rt-dev; do
                 dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" \
                     || { echo "scripts/stress.sh address needs the Debian package $p" >&2; exit 2; }
             done
             export LD_LIBRARY_PATH="$(dirname "$(clang++ -print-file-name=libclang_rt.asan-x86_64.so)")${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
             export UBSAN_OPTIONS="print_stacktrace=1 suppressions=$root/tests/presets/StateFuzzTarget.ubsan-suppressions ${UBSAN_OPTIONS:-}" ;;
    *) echo "unknown kind: $kind (plain, thread or address)" >&2; exit 2 ;;
esac

if [ "$kind" = plain ]; then
    "$root/scripts/build.sh" --target solvane-stress-host
else
    cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER="${compiler[0]}" -DCMAKE_CXX_COMPILER="${compiler[1]}" \
        -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="$flags $link_flags" -DCMAKE_MODULE_LINKER_FLAGS="$flags $link_flags" \
        -DCMAKE_SHARED_LINKER_FLAGS="$flags $link_flags" \
        -DSOLVANE_BUILD_TESTS=OFF -DSOLVANE_BUILD_BENCHMARKS=OFF >/dev/null
    cmake --build "$build_dir" -j"$(nproc)" --target solvane-stress-host
fi

host="$build_dir/tools/stress-host/solvane-stress-host"
suppressions="$root/tools/stress-host/thread-suppressions.txt"

export TSAN_OPTIONS="halt_on_error=0 exitcode=66 second_deadlock_stack=1 history_size=4 suppressions=$suppressions ${TSAN_OPTIONS:-}"
export ASAN_OPTIONS="detect_leaks=1 halt_on_error=1 detect_stack_use_after_return=1 ${ASAN_OPTIONS:-}"

run=("$host" --seconds "$seconds" --instances "$instances" --seed "$seed" --slowdown "$slowdown" --speed "$speed")

# ThreadSanitizer wants its fixed address layout; without address
# randomisation it runs on any kernel's mmap settings.
if [ "$kind" = thread ] && command -v setarch >/dev/null; then
    run=(setarch "$(uname -m)" -R "${run[@]}")
fi

"${run[@]}"
