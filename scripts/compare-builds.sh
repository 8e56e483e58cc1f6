# Renders and states of another build against the native one; sourced by
# scripts/test-arm64.sh and scripts/test-windows.sh, which set:
#   label           the other build's name in messages and file names
#   native_render   the native solvane-render with its --plugin (an array)
#   other_render    the other build's, as it is started here (an array)
#   other_path      a function: a path of this machine as the other build sees it
#   compare         a function: compares two WAV files and prints the result
#   work            a folder for the files
# compare_builds renders the demo, "Deep Manual", 64 poles with a square LFO in
# 77-frame blocks and a tempo-synced sweep with both builds and compares them;
# then saves a state with the same settings in each, loads each in the other,
# saves again and renders: the same bytes and the same sound.

render_both() {  # name, then solvane-render arguments
    local name="$1"; shift
    "${native_render[@]}" "$@" --output "$work/$name-native.wav" 2>"$work/$name-native.log" \
        || { cat "$work/$name-native.log" >&2; return 1; }
    "${other_render[@]}" "$@" --output "$(other_path "$work/$name-$label.wav")" 2>"$work/$name-$label.log" \
        || { cat "$work/$name-$label.log" >&2; return 1; }
    echo -n "$label: render '$name': "
    compare "$work/$name-native.wav" "$work/$name-$label.wav"
}

compare_builds() {
    local start=$SECONDS
    render_both demo
    render_both deep-manual --preset "Deep Manual"
    render_both square-64-poles --set poles=64 --set lfo_shape=Square --set depth=100 --block 77
    render_both synced --set lfo_sync=On --set lfo_speed=1/8 --set lfo_shape=Triangle --tempo 133 --rate 44100

    local settings=(--set depth=73 --set poles=20 --set lfo_shape=Ramp --set gain=-4.5)
    "${native_render[@]}" "${settings[@]}" --save-state "$work/native.state" --output "$work/state-native.wav" 2>/dev/null
    "${other_render[@]}" "${settings[@]}" --save-state "$(other_path "$work/$label.state")" \
        --output "$(other_path "$work/state-$label.wav")" 2>/dev/null
    cmp "$work/native.state" "$work/$label.state"
    "${other_render[@]}" --state "$(other_path "$work/native.state")" \
        --save-state "$(other_path "$work/native-in-$label.state")" \
        --output "$(other_path "$work/native-in-$label.wav")" 2>/dev/null
    "${native_render[@]}" --state "$work/$label.state" --save-state "$work/$label-in-native.state" \
        --output "$work/$label-in-native.wav" 2>/dev/null
    cmp "$work/native.state" "$work/native-in-$label.state"
    cmp "$work/$label.state" "$work/$label-in-native.state"
    echo -n "$label: native state loaded by $label: "
    compare "$work/state-native.wav" "$work/native-in-$label.wav"
    echo -n "$label: $label state loaded natively: "
    compare "$work/state-$label.wav" "$work/$label-in-native.wav"
    echo "$label: renders and states compared in $((SECONDS - start)) s"
}
