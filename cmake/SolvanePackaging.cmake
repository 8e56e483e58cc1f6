# Installing and packaging: `cmake --install` puts the plug-ins where Linux
# hosts look under the prefix (lib/clap, lib/vst3, lib/lv2) and the
# standalone application and solvane-render in bin; CPack makes a .deb and a
# .tar.gz of the same tree.

set(solvane_artefacts "${CMAKE_BINARY_DIR}/solvanePhaser_artefacts/$<CONFIG>")

install(FILES "$<TARGET_FILE:solvanePhaser_CLAP>" DESTINATION lib/clap COMPONENT plugins)
install(DIRECTORY "${solvane_artefacts}/VST3/solvanePhaser.vst3" DESTINATION lib/vst3
        USE_SOURCE_PERMISSIONS COMPONENT plugins)
# The LV2 bundle is complete only once our tool has mended it.
install(DIRECTORY "${solvane_artefacts}/LV2/solvanePhaser.lv2" DESTINATION lib/lv2
        USE_SOURCE_PERMISSIONS COMPONENT plugins)
install(PROGRAMS "$<TARGET_FILE:solvanePhaser_Standalone>" DESTINATION bin COMPONENT plugins)
install(PROGRAMS "$<TARGET_FILE:solvane-render>" DESTINATION bin COMPONENT plugins)
install(FILES "${PROJECT_SOURCE_DIR}/README.md" DESTINATION share/doc/solvanephaser COMPONENT plugins)

set(CPACK_PACKAGE_NAME "solvanephaser")
set(CPACK_PACKAGE_VENDOR "Orbelline Machines")
set(CPACK_PACKAGE_CONTACT "Orbelline Machines <support@orbellinemachines.com>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://orbellinemachines.com")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Stereo phaser audio effect (CLAP, VST3, LV2 and standalone)")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_FILE_NAME "solvanephaser-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/packages")
# The build keeps its debug information; the packages do not.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "sound")
# Debian's name for the architecture the binaries are built for, which in a
# cross build is not the build machine's (what CPack would ask dpkg for).
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    set(solvane_deb_architecture "arm64")
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    set(solvane_deb_architecture "amd64")
else()
    message(FATAL_ERROR "No Debian architecture known for ${CMAKE_SYSTEM_PROCESSOR}")
endif()
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${solvane_deb_architecture}")
# The libraries the binaries link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time rather than linked, so dpkg-shlibdeps cannot see them:
# the X11 libraries the editor's windows need, and JACK for the standalone
# when a server runs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6, libxext6, libxrandr2, libxinerama1, libxcursor1, libxrender1")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libjack-jackd2-0 | libjack0")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Stereo phaser audio effect (CLAP, VST3, LV2 and standalone)\nA chain of 4 to 64 all-pass stages swept by an LFO or by hand, with feedback,\nstereo phase offset, depth, mix and output gain, by Orbelline Machines; as\nCLAP, VST3 and LV2 plug-ins and as a standalone application with JACK and ALSA.")

include(CPack)
