#!/usr/bin/env bash
# The Windows x64 build, tested on this Linux machine under Wine (64-bit, a
# private prefix in the build folder, on a virtual X server). scripts/test.sh
# runs it after the native tests; it also runs alone, after a native build (it
# needs build/ for the comparisons).
#
#  1. cross-builds every Windows artefact and the packages (scripts/build-windows.sh);
#  2. runs the Windows test program: processing, parameters, processor, state,
#     presets, the CLAP layer, and the editor in a Win32 host window, whose
#     picture it compares with the Linux editor's;
#  3. renders through the Windows CLAP build with solvane-render.exe and
#     compares with the Linux render to 1e-6;
#  4. saves a state in each build and loads it in the other;
#  5. installs the installer silently, finds the plug-ins where hosts look,
#     and uninstalls it again;
#  6. times one long render in each build and prints the ratio (a figure, not
#     a test).
#
# Skipped, with a message, only when the cross compiler or Wine is missing
# after setup has tried to install them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
native_dir="${SOLVANE_BUILD_DIR:-$root/build}"
win_dir="${SOLVANE_WINDOWS_BUILD_DIR:-$root/build-windows}"

if [ -z "${SOLVANE_WINDOWS_SETUP_DONE:-}" ]; then
    "$root/scripts/setup-windows-deps.sh" || echo "windows: installing the cross toolchain or Wine failed" >&2
fi

if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || ! command -v wine >/dev/null; then
    echo "windows: SKIPPED: no MinGW-w64 cross compiler (g++-mingw-w64-x86-64-posix) or no Wine (wine, wine64);" \
         "scripts/setup-windows-deps.sh installs them" >&2
    exit 0
fi

# Wine's windows need an X server, even hidden ones: one for the whole run.
if [ -z "${DISPLAY:-}" ]; then
    SOLVANE_WINDOWS_SETUP_DONE=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

start=$SECONDS
SOLVANE_WINDOWS_BUILD_DIR="$win_dir" "$root/scripts/build-windows.sh"
echo "windows: built in $((SECONDS - start)) s"

# The CLAP DLL exports clap_entry and nothing else, and needs no DLL but
# Windows' own (no libwinpthread, libgcc or libstdc++).
exports="$(x86_64-w64-mingw32-objdump -p "$win_dir/solvanePhaser.clap" \
    | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | tail -n +2 | grep -o '\] .*' | cut -c3-)"
if [ "$exports" != "clap_entry" ]; then
    echo "windows: solvanePhaser.clap exports: $exports (expected clap_entry alone)" >&2
    exit 1
fi
if x86_64-w64-mingw32-objdump -p "$win_dir/solvanePhaser.clap" | grep -iE 'DLL Name: (libwinpthread|libgcc|libstdc)'; then
    echo "windows: solvanePhaser.clap needs the MinGW runtime DLLs" >&2
    exit 1
fi

export WINEPREFIX="$win_dir/wine-prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="   # no Mono or Gecko installer prompts
work="$(mktemp -d)"
cleanup() {
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

start=$SECONDS
wineboot -i >/dev/null 2>&1
echo "windows: Wine prefix ready in $((SECONDS - start)) s ($WINEPREFIX)"

winpath() { winepath -w "$1" 2>/dev/null; }

# The plug-in's data folder (user presets, the default size) is
# %APPDATA%\orbelline\solvanePhaser; the tests start with none each run.
appdata="$(winepath -u "$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')" 2>/dev/null)"
[ -n "$appdata" ] && rm -rf "$appdata/orbelline"

# The Linux editor's pictures, which the Windows editor in a Win32 host window
# is compared with; the picture taken under Wine stays in the build folder.
shots="$native_dir/tools/editor-shots/solvane-editor-shots"
[ -x "$shots" ] || { echo "windows: no native solvane-editor-shots in $native_dir; build it first" >&2; exit 1; }
"$shots" "$work/linux-editor" >/dev/null
export SOLVANE_LINUX_EDITOR_PICTURES="$(winpath "$work/linux-editor")"
export SOLVANE_WINDOWS_EDITOR_PICTURE="$(winpath "$win_dir/editor-under-wine.png")"

echo "windows: the test program under Wine"
start=$SECONDS
wine "$win_dir/tests/solvane_tests.exe" --gtest_brief=1
echo "windows: tests passed in $((SECONDS - start)) s"

native_render=("$native_dir/tools/render/solvane-render" --plugin "$native_dir/solvanePhaser.clap")
win_render=(wine "$win_dir/tools/render/solvane-render.exe" --plugin "$(winpath "$win_dir/solvanePhaser.clap")")
[ -x "${native_render[0]}" ] || { echo "windows: no native solvane-render in $native_dir; build it first" >&2; exit 1; }

compare() {
    # Debian's Python, which has numpy (another python3 may come first on the path).
    /usr/bin/python3 "$root/scripts/compare-wavs.py" "$1" "$2" 1e-6
}

label=windows
other_render=("${win_render[@]}")
other_path() { winpath "$1"; }
source "$root/scripts/compare-builds.sh"
compare_builds

# The installer, silently, as an administrator's script would run it.
installer="$(ls "$win_dir"/packages/*-setup.exe 2>/dev/null | head -n 1)"
if [ -z "$installer" ]; then
    echo "windows: no installer was built (makensis missing?)" >&2
    exit 1
fi
common="$(winepath -u 'C:\Program Files\Common Files' 2>/dev/null)"
program="$(winepath -u 'C:\Program Files\Orbelline Machines\solvanePhaser' 2>/dev/null)"
installed=("$common/CLAP/solvanePhaser.clap"
           "$common/VST3/solvanePhaser.vst3/Contents/x86_64-win/solvanePhaser.vst3"
           "$program/solvanePhaser.exe"
           "$program/Uninstall.exe")
wine "$installer" /S
for f in "${installed[@]}"; do
    [ -f "$f" ] || { echo "windows: the installer did not install $f" >&2; exit 1; }
done
cmp "$common/CLAP/solvanePhaser.clap" "$win_dir/packages/stage/CLAP/solvanePhaser.clap"
# The uninstaller copies itself away and runs from there: wait for it.
wine "$(winpath "$program/Uninstall.exe")" /S
for _ in $(seq 1 60); do
    [ -e "$common/CLAP/solvanePhaser.clap" ] || [ -e "$program/Uninstall.exe" ] || break
    sleep 1
done
for f in "${installed[@]}"; do
    [ ! -e "$f" ] || { echo "windows: the uninstaller left $f" >&2; exit 1; }
done
[ ! -e "$common/VST3/solvanePhaser.vst3" ] || { echo "windows: the uninstaller left the VST3 bundle" >&2; exit 1; }
echo "windows: installed silently into Common Files\\CLAP, Common Files\\VST3 and Program Files, and uninstalled"

# The uninstaller's last processes end before anything is timed.
timeout 30 wineserver -w || true

# The same long render in each build: Wine adds little to pure computation,
# so a large gap means the Windows build lost something (the FMA path, say).
/usr/bin/python3 - "$work/long.wav" <<'PY'
import struct, sys
import numpy as np
rate, seconds = 48000, 60
t = np.arange(rate * seconds) / rate
x = np.stack([np.sin(2 * np.pi * 220 * t), np.sin(2 * np.pi * 331 * t)], axis=1).astype("<f4") * 0.5
data = x.tobytes()
with open(sys.argv[1], "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + struct.pack("<IHHIIHH", 16, 3, 2, rate, rate * 8, 8, 32))
    f.write(b"data" + struct.pack("<I", len(data)) + data)
PY
timed() {  # seconds a command takes
    local t0=$EPOCHREALTIME
    "$@" >/dev/null 2>&1
    /usr/bin/python3 -c "print(f'{$EPOCHREALTIME - $t0:.3f}')"
}
long=(--set poles=64 --set feedback=70)
linux_s=$(timed "${native_render[@]}" "${long[@]}" --input "$work/long.wav" --output "$work/long-linux.wav")
windows_s=$(timed "${win_render[@]}" "${long[@]}" --input "$(winpath "$work/long.wav")" --output "$(winpath "$work/long-windows.wav")")
/usr/bin/python3 -c "print(f'windows: benchmark, 60 s of stereo at 64 poles (start-up included): Linux {$linux_s:.2f} s, Windows under Wine {$windows_s:.2f} s, ratio {$windows_s / $linux_s:.2f}')"
