#!/usr/bin/env bash
# Copies the built plug-ins into the user's plug-in folders, where DAWs look:
# ~/.clap, ~/.vst3 and ~/.lv2. Run scripts/build.sh first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${SOLVANE_BUILD_DIR:-$root/build}"
build_type="${SOLVANE_BUILD_TYPE:-RelWithDebInfo}"
artefacts="$build_dir/solvanePhaser_artefacts/$build_type"

install_one() {
    local from="$1" to_dir="$2"
    if [ ! -e "$from" ]; then
        echo "missing: $from (build first with scripts/build.sh)" >&2
        return 1
    fi
    mkdir -p "$to_dir"
    rm -rf "$to_dir/$(basename "$from")"
    cp -R "$from" "$to_dir/"
    echo "installed $(basename "$from") into $to_dir"
}

install_one "$build_dir/solvanePhaser.clap" "$HOME/.clap"
install_one "$artefacts/VST3/solvanePhaser.vst3" "$HOME/.vst3"
install_one "$artefacts/LV2/solvanePhaser.lv2" "$HOME/.lv2"
