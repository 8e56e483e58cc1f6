#!/usr/bin/env bash
# What the Windows build needs on this Linux machine: Debian's MinGW-w64 cross
# compiler, Wine to run the results, NSIS for the installer, and Windows builds
# of zlib, libpng, libjpeg-turbo and FFTW (single precision, for the render
# tool's spectrograms), which Debian does not ship. Those are
# built here from Debian's own source packages with the project's toolchain
# file and installed, as static libraries, into $SOLVANE_WINDOWS_DEPS
# (/opt/solvane-windows-deps by default). A stamp in the prefix records what
# was built; a second run with the same script and sources does nothing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
prefix="${SOLVANE_WINDOWS_DEPS:-/opt/solvane-windows-deps}"
toolchain="$root/cmake/toolchains/x86_64-w64-mingw32.cmake"

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    wine wine64 nsis zip unzip xvfb xauth dpkg-dev cmake ninja-build googletest
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The source packages, and a stamp naming them with the recipe below (raise
# it when the way they are built changes) and the toolchain file's hash.
sources=(zlib libpng1.6 libjpeg-turbo fftw3)
recipe=1
script_hash="$recipe-$(sha256sum "$toolchain" | cut -c1-16)"
stamp="$prefix/.built"

source_versions() {
    for s in "${sources[@]}"; do
        printf '%s=%s ' "$s" "$(apt-cache showsrc "$s" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1)"
    done
}

# The framework reads JPEG inside a namespace of its own after the Windows
# headers: libjpeg's "boolean" must be declared there even when Windows'
# rpcndr.h declared its own (the same unsigned char) before. Done after every
# build, and on an installed prefix as it is.
adjust_jpeg_headers() {
    local config="$prefix/include/jconfig.h"
    if [ -f "$config" ] && grep -q '^#ifndef __RPCNDR_H__' "$config"; then
        sed -i 's|^#ifndef __RPCNDR_H__.*|#if 1  /* the same type as rpcndr.h'"'"'s, so no conflict */|' "$config"
    fi
}

# Already built with this recipe? (No apt lookup needed for the answer.)
if [ -f "$stamp" ] && grep -q "script=$script_hash" "$stamp"; then
    adjust_jpeg_headers
    exit 0
fi

# apt-get source needs a deb-src entry.
if ! grep -rqs "deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/; then
    echo "Adding Debian's source packages to apt"
    "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/solvane-debian-src.sources >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    "${sudo_cmd[@]}" apt-get update -qq
fi

"${sudo_cmd[@]}" mkdir -p "$prefix"
"${sudo_cmd[@]}" chown "$(id -u):$(id -g)" "$prefix"

# The downloaded source packages stay in the prefix; the builds do not.
mkdir -p "$prefix/src"
cd "$prefix/src"
for s in "${sources[@]}"; do
    ls "${s}"_*.dsc >/dev/null 2>&1 || apt-get source -qq --download-only "$s" >/dev/null
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for dsc in *.dsc; do
    dpkg-source --no-check -x "$dsc" "$work/$(basename "$dsc" .dsc)" >/dev/null
done
cd "$work"

log="$work/build.log"
configure() {
    local src="$1"; shift
    echo "Building $(basename "$src") for Windows into $prefix"
    cmake -S "$src" -B "$src/build-windows" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DSOLVANE_BUILDING_WINDOWS_DEPS=ON \
        -DSOLVANE_WINDOWS_DEPS="$prefix" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
        "$@" >>"$log" 2>&1 || { cat "$log"; exit 1; }
}
build() {
    cmake --build "$1/build-windows" -j"$(nproc)" "${@:2}" >>"$log" 2>&1 || { cat "$log"; exit 1; }
}
cross_build() {
    configure "$@"
    build "$1"
    cmake --install "$1/build-windows" >>"$log" 2>&1 || { cat "$log"; exit 1; }
}

# Debian's zlib source has no Windows resource file, so only the static
# library is built; the framework links it by the name libz.a.
zlib_src="$(ls -d zlib_*/ | head -1)"
configure "$zlib_src"
build "$zlib_src" --target zlibstatic
mkdir -p "$prefix/include" "$prefix/lib"
cp "$zlib_src/zlib.h" "$zlib_src/build-windows/zconf.h" "$prefix/include/"
cp "$zlib_src/build-windows/libzlibstatic.a" "$prefix/lib/libz.a"

cross_build "$(ls -d libpng1.6_*/ | head -1)" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
    -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"

jpeg_src="$(ls -d libjpeg-turbo_*/ | head -1)"
cross_build "$jpeg_src" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF -DCMAKE_INSTALL_DEFAULT_LIBDIR=lib
# The framework's JPEG reader asks for the library's internals as well.
cp "$jpeg_src/jpegint.h" "$prefix/include/"
adjust_jpeg_headers

# FFTW builds with its own configure script.
fftw_src="$(ls -d fftw3_*/ | head -1)"
echo "Building ${fftw_src%/} for Windows into $prefix"
(cd "$fftw_src" && ./configure --host=x86_64-w64-mingw32 --prefix="$prefix" \
        CC=x86_64-w64-mingw32-gcc-posix --enable-float --enable-sse2 --enable-avx \
        --enable-static --disable-shared --disable-fortran --disable-doc \
        --disable-threads --with-our-malloc >>"$log" 2>&1 \
    && make -j"$(nproc)" >>"$log" 2>&1 && make install >>"$log" 2>&1) || { cat "$log"; exit 1; }

echo "script=$script_hash $(source_versions)" > "$stamp"
