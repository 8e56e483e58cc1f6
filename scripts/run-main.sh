#!/usr/bin/env bash
# Builds the plug-in and renders the demo signal through the built CLAP plug-in,
# as a host would load it, draws its spectrogram, then says where the results are.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${SOLVANE_BUILD_DIR:-$root/build}"
out_dir="${SOLVANE_OUT_DIR:-$root/out}"

"$root/scripts/build.sh"
mkdir -p "$out_dir"

clap="$build_dir/solvanePhaser.clap"
render="$build_dir/tools/render/solvane-render"

"$render" --plugin "$clap" --output "$out_dir/demo-phased.wav" --dry-output "$out_dir/demo-dry.wav" \
    --spectrogram "$out_dir/demo-spectrogram.png"

# Pictures of the real editor, drawn headless at each size and with the About open.
"$build_dir/tools/editor-shots/solvane-editor-shots" "$out_dir"

echo
echo "Rendered through $clap:"
echo "  dry demo:    $out_dir/demo-dry.wav"
echo "  phased demo: $out_dir/demo-phased.wav"
echo "  spectrogram: $out_dir/demo-spectrogram.png"
echo "Editor pictures: $out_dir/editor-*.png"
