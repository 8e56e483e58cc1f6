#!/usr/bin/env bash
# run-clap-validator.sh VALIDATOR validate|fuzz PLUGIN
# Runs the CLAP validator with a home of its own (its preset tests must not see
# anyone's user presets) and fails unless it reports no failure.
set -euo pipefail
validator="$1" mode="$2" plugin="$3"

if [ ! -x "$validator" ]; then
    echo "SKIPPED: no clap-validator at $validator"
    exit 77
fi

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export HOME="$home"
log="$home/validator.log"

case "$mode" in
    validate) args=(validate "$plugin") ;;
    # One job: the other core is running the rest of the tests.
    fuzz)     args=(fuzz --duration "${SOLVANE_CLAP_FUZZ_DURATION:-60s}" --jobs 1 "$plugin") ;;
    *)        echo "unknown mode $mode" >&2; exit 2 ;;
esac

status=0
NO_COLOR=1 "$validator" "${args[@]}" >"$log" 2>&1 || status=$?
# Colour codes off, in case the validator ignores NO_COLOR.
sed 's/\x1b\[[0-9;]*m//g' "$log"

if [ "$status" -ne 0 ]; then
    echo "clap-validator $mode failed (exit status $status)" >&2
    exit 1
fi

if [ "$mode" = validate ] && ! sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -Eq ' 0 failed'; then
    echo "clap-validator reported failures" >&2
    exit 1
fi
