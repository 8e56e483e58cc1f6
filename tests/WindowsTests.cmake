# The Windows test runner, run under Wine by scripts/test-windows.sh: the
# processing, parameter, state, preset and CLAP-layer tests, and the editor in
# a Win32 host window (windows/), built with the
# cross compiler. GoogleTest is built from Debian's source of it, with the
# same compiler. The editor, host, packaging and render-tool tests need X11,
# Linux hosts or a POSIX shell, and stay with the Linux runner.

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest/googletest "${CMAKE_CURRENT_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)

file(GLOB solvane_windows_test_sources CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/TestMain.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/dsp/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/processor/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/presets/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/clap/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/windows/*.cpp")
# Fuzz entry points have their own executables; the render tool is run
# through a POSIX shell there, and compared under Wine by the script instead.
list(FILTER solvane_windows_test_sources EXCLUDE REGEX "FuzzTarget\\.cpp$|RenderThroughClapTests\\.cpp$")

add_executable(solvane_tests ${solvane_windows_test_sources}
    "${PROJECT_SOURCE_DIR}/tools/test-support/AllocationCounter.cpp")
target_include_directories(solvane_tests PRIVATE
    "${CMAKE_CURRENT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/tools/test-support")
target_link_libraries(solvane_tests PRIVATE solvane_plugin solvane_clap_host solvane_clap_wrapper gtest)
target_compile_definitions(solvane_tests PRIVATE
    # M_PI and the other constants of <cmath>, which MinGW hides in strict C++.
    _USE_MATH_DEFINES
    SOLVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    SOLVANE_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared"
    SOLVANE_CLAP_PLUGIN_PATH="$<TARGET_FILE:solvanePhaser_CLAP>"
    SOLVANE_RENDER_PATH="$<TARGET_FILE:solvane-render>")
# A console program: the results go to the terminal Wine runs it in.
target_link_options(solvane_tests PRIVATE -mconsole)
add_dependencies(solvane_tests solvanePhaser_CLAP)
