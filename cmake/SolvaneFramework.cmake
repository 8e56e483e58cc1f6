# The framework: JUCE built once, with the plug-in's identity and settings, in
# the shared-code library of the formats (solvanePhaser). No source of ours is
# in it; every layer compiles against it through solvane_framework, and the
# processing core through solvane_framework_audio, which offers the core and
# audio-basics modules alone.

# The shared code needs at least one JUCE format to compile, so the formats are
# always declared (LV2 and CLAP are our own layers, platform/); a build of only the tests or tools never builds them.
set(solvane_formats VST3 Standalone)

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
)

target_compile_definitions(solvanePhaser PUBLIC
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    # The standalone offers JACK next to ALSA on Linux; the framework loads
    # libjack at run time, so a machine without JACK still starts it on ALSA.
    JUCE_JACK=$<BOOL:${UNIX}>
    JUCE_VST3_CAN_REPLACE_VST2=0
    # The effect ignores MIDI: no 16 x 128 controller stand-in parameters in
    # the VST3's list.
    JUCE_VST3_EMULATE_MIDI_CC_WITH_PARAMETERS=0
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

# The framework as the layers use it: the module headers (as system headers, so
# that our warnings are about our code) and the built library with its public
# definitions. The plug-in's own layers are built with the shared code's
# private definitions too (see solvane_add_layer); code that only uses them,
# like the format wrappers, tests and tools, is not.
add_library(solvane_framework INTERFACE)
target_include_directories(solvane_framework SYSTEM INTERFACE
    $<TARGET_PROPERTY:solvanePhaser,INCLUDE_DIRECTORIES>)
target_link_libraries(solvane_framework INTERFACE solvanePhaser)

# The same build, with only the core and audio-basics modules on the include
# path: a processing file that includes another module does not compile.
get_target_property(solvane_module_path juce::juce_core INTERFACE_JUCE_MODULE_PATH)
set(solvane_audio_modules "${CMAKE_BINARY_DIR}/framework-audio-modules")
file(MAKE_DIRECTORY "${solvane_audio_modules}")
foreach(module juce_core juce_audio_basics)
    file(CREATE_LINK "${solvane_module_path}/${module}" "${solvane_audio_modules}/${module}" SYMBOLIC)
endforeach()

add_library(solvane_framework_audio INTERFACE)
# (Named one by one: a target's property read twice in one consumer reads empty
# the second time.)
target_include_directories(solvane_framework_audio SYSTEM INTERFACE
    "${solvane_audio_modules}"
    "$<TARGET_PROPERTY:solvanePhaser,JUCE_GENERATED_SOURCES_DIRECTORY>")
target_link_libraries(solvane_framework_audio INTERFACE solvanePhaser)

# The pictures, the About text and the fonts, compiled in.
file(GLOB_RECURSE solvane_resources CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/resources/*.png"
    "${PROJECT_SOURCE_DIR}/resources/*.ttf"
    "${PROJECT_SOURCE_DIR}/resources/*.otf"
    "${PROJECT_SOURCE_DIR}/resources/*.txt"
    "${PROJECT_SOURCE_DIR}/resources/*.svg")
juce_add_binary_data(SolvaneBinaryData NAMESPACE BinaryData HEADER_NAME BinaryData.h
    SOURCES ${solvane_resources})
# JUCE regenerates the data only when the file list changes; make an edited
# picture or font regenerate it too.
add_custom_command(
    OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_SolvaneBinaryData/JuceLibraryCode/BinaryData1.cpp"
    APPEND DEPENDS ${solvane_resources})
set_target_properties(SolvaneBinaryData PROPERTIES POSITION_INDEPENDENT_CODE ON)
