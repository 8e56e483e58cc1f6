# 64-bit ARM Linux, cross-built on an x86-64 Debian machine with Debian's
# g++-aarch64-linux-gnu and the arm64 libraries installed beside the machine's
# own through multiarch (dpkg --add-architecture arm64; libfoo-dev:arm64).
# scripts/build-arm64.sh uses it; scripts/setup-arm64-deps.sh installs what it
# needs.
#
# Multiarch keeps both architectures in the one root: the headers are shared in
# /usr/include, the arm64 libraries are in /usr/lib/aarch64-linux-gnu. So there
# is no sysroot; CMake finds the right libraries by the library architecture,
# which it takes from the compiler.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# On x86-64 the baseline instruction set has no fused multiply-add, so the
# compiler never fuses a product and a sum by itself there. GCC does by default
# in C++ on aarch64, which would round differently from the x86-64 build in
# every smoother, gain and mix. Off here too: the all-pass chains' explicit
# std::fma is then the one place either build fuses, and both sound the same.
set(CMAKE_C_FLAGS_INIT "-ffp-contract=off")
set(CMAKE_CXX_FLAGS_INIT "-ffp-contract=off")

# pkg-config for the arm64 .pc files (pkgconf:arm64 installs this wrapper).
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")

# Programs built here run under user-mode QEMU with the multiarch arm64 loader
# and libraries; nothing is registered with binfmt. CMake puts this in front of
# every custom command that runs a target built here (the framework's LV2 helper,
# which loads the built plug-in to write its .ttl files), of test discovery, and
# of try_run.
find_program(SOLVANE_QEMU_AARCH64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${SOLVANE_QEMU_AARCH64};-L;/")

# The framework's CMake package is the build machine's: its tools (juceaide)
# run here, and its modules are sources, the same for every architecture.
if(NOT JUCE_DIR)
    file(GLOB solvane_juce_dirs "/usr/lib/x86_64-linux-gnu/cmake/JUCE-*")
    list(GET solvane_juce_dirs 0 solvane_juce_dir)
    set(JUCE_DIR "${solvane_juce_dir}" CACHE PATH "The build machine's JUCE package")
endif()
