# The Windows packages: the files laid out as they are installed (packages/
# stage: CLAP/, VST3/, solvanePhaser/), a zip of that tree, and an NSIS
# installer (makensis, Debian's nsis) that puts the plug-ins where Windows
# hosts look. Built with the rest; without makensis there is only the zip.

set(solvane_artefacts "${CMAKE_BINARY_DIR}/solvanePhaser_artefacts/$<CONFIG>")
set(solvane_packages "${CMAKE_BINARY_DIR}/packages")
set(solvane_stage "${solvane_packages}/stage")
set(solvane_package_name "solvanephaser-${PROJECT_VERSION}-windows-x64")
set(SOLVANE_STAGE "${solvane_stage}")
set(SOLVANE_INSTALLER "${solvane_packages}/${solvane_package_name}-setup.exe")

add_custom_command(
    OUTPUT "${solvane_packages}/stage.stamp"
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${solvane_stage}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${solvane_stage}/CLAP" "${solvane_stage}/VST3" "${solvane_stage}/solvanePhaser"
    COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:solvanePhaser_CLAP>" "${solvane_stage}/CLAP/"
    COMMAND "${CMAKE_COMMAND}" -E copy_directory "${solvane_artefacts}/VST3/solvanePhaser.vst3" "${solvane_stage}/VST3/solvanePhaser.vst3"
    COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:solvanePhaser_Standalone>" "${PROJECT_SOURCE_DIR}/README.md" "${solvane_stage}/solvanePhaser/"
    # The build keeps its debug information; the packages do not.
    COMMAND "${CMAKE_STRIP}" --strip-debug "${solvane_stage}/CLAP/solvanePhaser.clap"
            "${solvane_stage}/VST3/solvanePhaser.vst3/Contents/x86_64-win/solvanePhaser.vst3"
            "${solvane_stage}/solvanePhaser/solvanePhaser.exe"
    COMMAND "${CMAKE_COMMAND}" -E touch "${solvane_packages}/stage.stamp"
    DEPENDS solvanePhaser_CLAP solvanePhaser_VST3 solvanePhaser_Standalone "${PROJECT_SOURCE_DIR}/README.md"
    VERBATIM)

add_custom_command(
    OUTPUT "${solvane_packages}/${solvane_package_name}.zip"
    COMMAND "${CMAKE_COMMAND}" -E tar cf "../${solvane_package_name}.zip" --format=zip CLAP VST3 solvanePhaser
    WORKING_DIRECTORY "${solvane_stage}"
    DEPENDS "${solvane_packages}/stage.stamp"
    VERBATIM)
set(solvane_package_outputs "${solvane_packages}/${solvane_package_name}.zip")

find_program(SOLVANE_MAKENSIS makensis)
if(SOLVANE_MAKENSIS)
    configure_file("${CMAKE_CURRENT_LIST_DIR}/windows/installer.nsi.in" "${solvane_packages}/installer.nsi" @ONLY)
    add_custom_command(
        OUTPUT "${SOLVANE_INSTALLER}"
        COMMAND "${SOLVANE_MAKENSIS}" -V2 "${solvane_packages}/installer.nsi"
        DEPENDS "${solvane_packages}/stage.stamp" "${solvane_packages}/installer.nsi"
        VERBATIM)
    list(APPEND solvane_package_outputs "${SOLVANE_INSTALLER}")
else()
    message(WARNING "makensis (Debian's nsis) not found: no Windows installer, only the zip")
endif()

add_custom_target(solvanePhaser_windows_packages ALL DEPENDS ${solvane_package_outputs})
