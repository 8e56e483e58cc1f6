#!/usr/bin/env bash
# Compiles the plug-in's own code (source/ and platform/) with Clang, with
# -Wall -Wextra -Werror, as GCC builds it: every file with the flags of its
# target in the given build folder, for syntax and warnings only.
# Usage: scripts/check-clang-warnings.sh [build-folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-${SOLVANE_BUILD_DIR:-$root/build}}"
clang="${CLANG:-clang++}"

command -v "$clang" >/dev/null || { echo "check-clang-warnings: $clang not found" >&2; exit 1; }

mapfile -t commands < <(ninja -C "$build_dir" -t commands solvane_plugin solvane_clap_wrapper solvane_lv2 solvanePhaser_LV2 \
    | grep -E " -c $root/(source|platform)/" | sort -u)

[ "${#commands[@]}" -gt 0 ] || { echo "check-clang-warnings: no files found in $build_dir" >&2; exit 1; }

failed=0
for command in "${commands[@]}"; do
    # The compiler and launcher go, so do the output and GCC's own options.
    args="${command#* -D}"
    args="-D$args"
    args="$(sed -E 's/ -o [^ ]+ -c / -c /; s/ -MD -MT [^ ]+ -MF [^ ]+//; s/ -Wno-error=dangling-pointer//' <<<"$args")"
    file="${args##* -c }"
    # The command keeps its quoting (definitions hold quoted strings): eval it.
    if ! (cd "$build_dir" && eval "\"\$clang\" $args -fsyntax-only -Wall -Wextra -Werror -Wno-unknown-warning-option") \
            2>"$build_dir/clang-check.log"; then
        echo "check-clang-warnings: $file"
        cat "$build_dir/clang-check.log"
        failed=1
    fi
done

[ "$failed" -eq 0 ] && echo "check-clang-warnings: ${#commands[@]} files clean"
exit "$failed"
