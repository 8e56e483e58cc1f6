#!/usr/bin/env bash
# Renders the demo through each of the nine built-in presets with the render
# host and writes their spectrograms (dry, processed and the change between
# them) into docs/ as preset-<name>.png, for the user's guide. Builds first.
#
#   ./scripts/render-preset-spectrograms.sh [output folder]   (default: docs/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${SOLVANE_BUILD_DIR:-$root/build}"
out_dir="${1:-$root/docs}"

"$root/scripts/build.sh" --target solvane-render
render="$build_dir/tools/render/solvane-render"

audio_dir="$(mktemp -d)"
trap 'rm -rf "$audio_dir"' EXIT

presets=(
    "Default"
    "Deep Manual" "UK Pre-Brexshit" "Random Plinks (1/4)"
    "FM Enhancer" "Subtle Square" "Tequila Jagerbomb"
    "16th Movement" "Soft Doubler"
)

for preset in "${presets[@]}"; do
    # "Random Plinks (1/4)" becomes preset-random-plinks-1-4.png
    slug="$(printf '%s' "$preset" | tr '[:upper:]' '[:lower:]' | sed -e 's/[^a-z0-9]\{1,\}/-/g' -e 's/^-//' -e 's/-$//')"
    picture="$out_dir/preset-$slug.png"
    "$render" --preset "$preset" --output "$audio_dir/phased.wav" --dry-output "$audio_dir/dry.wav" \
        --spectrogram "$picture" --spectrogram-size 900x820 >/dev/null 2>&1 \
        || { echo "rendering \"$preset\" failed:"; "$render" --preset "$preset" --output "$audio_dir/phased.wav" \
                 --dry-output "$audio_dir/dry.wav" --spectrogram "$picture" --spectrogram-size 900x820; exit 1; }
    echo "$preset: $picture"
done
