#!/usr/bin/env bash
# Draws the layers from the build's own target graph: configures the project
# into a scratch folder with CMake's --graphviz, keeps our targets, and renders
# docs/layers.svg with Graphviz. Run it after changing what links what.
# Usage: scripts/layer-graph.sh [output.svg|output.png]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
output="${1:-$root/docs/layers.svg}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

command -v dot >/dev/null || { echo "layer-graph: Graphviz's dot is needed (apt-get install graphviz)" >&2; exit 1; }

# What the picture leaves out: the framework's own module targets, the
# libraries of the system, the layer probes of the tests and helper targets.
cat >"$scratch/CMakeGraphVizOptions.cmake" <<'OPTIONS'
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_INTERFACE_LIBS TRUE)
set(GRAPHVIZ_IGNORE_TARGETS "^juce::" "^juce_" "^pkgconfig_" "^PkgConfig::" "^layer_probe_" "_All$" "^solvanePhaser_LV2_finished$" "^solvane_fuzz")
OPTIONS

cmake -S "$root" -B "$scratch" -G Ninja -DSOLVANE_BUILD_BENCHMARKS=ON -DSOLVANE_BUILD_TESTS=ON \
    --graphviz="$scratch/targets.dot" >/dev/null

# Lower layers at the bottom, what links them above.
dot -Grankdir=BT -Gfontname=Helvetica -Nfontname=Helvetica -Nfontsize=11 -T"${output##*.}" "$scratch/targets.dot" -o "$output"
echo "layer-graph: wrote $output"
