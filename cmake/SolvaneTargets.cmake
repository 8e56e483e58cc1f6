# The plug-in's shared code: one static library holding JUCE and every source
# of the processor, presets, editor and widget kit. The CLAP module, the JUCE
# formats, the tools, the tests and the benchmarks all link this one build.

# The shared code needs at least one JUCE format to compile, so the formats are
# always declared; a build of only the tests or tools never builds them.
set(solvane_formats VST3 LV2 Standalone)

juce_add_plugin(solvanePhaser
    PRODUCT_NAME "solvanePhaser"
    COMPANY_NAME "Orbelline Machines"
    COMPANY_WEBSITE "https://orbellinemachines.com"
    COMPANY_EMAIL "support@orbellinemachines.com"
    BUNDLE_ID "com.orbellinemachines.solvanePhaser"
    PLUGIN_MANUFACTURER_CODE Orbm
    PLUGIN_CODE Slvp
    DESCRIPTION "solvanePhaser"
    FORMATS ${solvane_formats}
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    COPY_PLUGIN_AFTER_BUILD FALSE
    VST3_CATEGORIES Fx
    LV2URI "https://orbellinemachines.com/plugins/solvanePhaser"
)

# Debian's JUCE defines the LV2 URI as the bare plug-in name in a header that the
# LV2 wrapper includes before the header carrying the URI set above, so that
# setting never arrived: the library and the .ttl files named the plug-in
# <solvanePhaser>, which lilv reads as a file inside the bundle. Defined on the
# command line, the absolute URI is seen first everywhere.
get_target_property(solvane_lv2_uri solvanePhaser JUCE_LV2URI)
target_compile_definitions(solvanePhaser PUBLIC JucePlugin_LV2URI="${solvane_lv2_uri}")

file(GLOB_RECURSE solvane_sources CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/source/*.cpp"
    "${PROJECT_SOURCE_DIR}/source/*.h")
target_sources(solvanePhaser PRIVATE ${solvane_sources})

file(GLOB_RECURSE solvane_resources CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/resources/*.png"
    "${PROJECT_SOURCE_DIR}/resources/*.ttf"
    "${PROJECT_SOURCE_DIR}/resources/*.otf"
    "${PROJECT_SOURCE_DIR}/resources/*.txt"
    "${PROJECT_SOURCE_DIR}/resources/*.svg")
if(solvane_resources)
    juce_add_binary_data(SolvaneBinaryData NAMESPACE BinaryData HEADER_NAME BinaryData.h
        SOURCES ${solvane_resources})
    # JUCE regenerates the data only when the file list changes; make an edited
    # picture or font regenerate it too.
    add_custom_command(
        OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_SolvaneBinaryData/JuceLibraryCode/BinaryData1.cpp"
        APPEND DEPENDS ${solvane_resources})
    set_target_properties(SolvaneBinaryData PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_link_libraries(solvanePhaser PRIVATE SolvaneBinaryData)
    # Consumers of the shared code (tests, tools) may read the pictures too.
    target_link_libraries(solvanePhaser INTERFACE SolvaneBinaryData)
endif()

target_include_directories(solvanePhaser PUBLIC "${PROJECT_SOURCE_DIR}/source")

target_compile_definitions(solvanePhaser PUBLIC
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    # The standalone offers JACK next to ALSA; the framework loads libjack at
    # run time, so a machine without JACK still starts it on ALSA.
    JUCE_JACK=1
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    SOLVANE_VERSION_STRING="${PROJECT_VERSION}")

target_link_libraries(solvanePhaser
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_formats
        juce::juce_audio_processors
        juce::juce_gui_extra
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags
        png
        jpeg)

# Lets a non-JUCE-format target (CLAP module, tests, tools) compile against the
# shared code: JUCE's module headers and the definitions the modules were built with.
function(solvane_use_shared_code target)
    target_include_directories(${target} PRIVATE
        $<TARGET_PROPERTY:solvanePhaser,INCLUDE_DIRECTORIES>)
    target_link_libraries(${target} PRIVATE solvanePhaser)
endfunction()
