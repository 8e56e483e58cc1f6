// The built LV2 bundle as files: no error from lv2_validate, and one absolute
// plug-in URI in the library and the .ttl files. How lilv hosts read and run
// it is in Lv2PluginTests.cpp.

#include "HostPrograms.h"

#include <juce_core/juce_core.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

namespace host_test
{
namespace
{
    // Must equal the URI the library reports and the `.ttl` files use.
    const juce::String pluginUri ("https://orbellinemachines.com/plugins/solvanePhaser");

    // The bundle folder whose path the build passes in.
    juce::File bundle()  { return juce::File (SOLVANE_LV2_BUNDLE_PATH); }
}

// Runs `lv2_validate` over the bundle's Turtle files and requires a zero exit code and no reported
// errors.
TEST (Lv2Bundle, ValidatesWithoutErrors)
{
    const auto missing = missingProgramMessage ("lv2_validate", "lv2-dev");
    ASSERT_TRUE (missing.empty()) << missing;
    // `lv2_validate` relies on `sord_validate`, so its absence stops the test as well.
    const auto missingValidator = missingProgramMessage ("sord_validate", "sordi");
    ASSERT_TRUE (missingValidator.empty()) << missingValidator;

    std::vector<std::string> command { "lv2_validate" };

    // Only the bundle's own folder is searched, not subfolders.
    for (const auto& ttl : bundle().findChildFiles (juce::File::findFiles, false, "*.ttl"))
        command.push_back (ttl.getFullPathName().toStdString());

    // The program name plus at least three `.ttl` files.
    ASSERT_GE (command.size(), 4u) << "the bundle lacks its .ttl files";

    // `runProgram` is given no extra environment and the limit 120.
    const auto result = runProgram (command, {}, 120);
    EXPECT_EQ (result.exitCode, 0) << result.output;
    EXPECT_NE (result.output.find ("Found 0 errors"), std::string::npos) << result.output;
}

// Loads the built library directly and checks that its descriptors and the Turtle files name one
// and the same absolute URI.
TEST (Lv2Bundle, LibraryAndTurtleNameTheSameAbsoluteUri)
{
    // Only the first field, the URI pointer, is read; both LV2 plug-in and UI descriptors begin
    // with a `const char*` URI.
    struct DescriptorStart { const char* uri; };
    using DescriptorFunction = const DescriptorStart* (*) (uint32_t);

    const auto library = bundle().getChildFile ("libsolvanePhaser.so");
    void* handle = ::dlopen (library.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (handle, nullptr) << ::dlerror();

    // Index 0 must give the plug-in and index 1 must give null, so the library exports exactly one
    // plug-in.
    const auto descriptorAt = reinterpret_cast<DescriptorFunction> (::dlsym (handle, "lv2_descriptor"));
    ASSERT_NE (descriptorAt, nullptr);
    ASSERT_NE (descriptorAt (0), nullptr);
    EXPECT_EQ (juce::String (descriptorAt (0)->uri), pluginUri);
    EXPECT_EQ (descriptorAt (1), nullptr);

    // The UI comes from the same library, under the URI the manifest gives it.
    const auto uiDescriptorAt = reinterpret_cast<DescriptorFunction> (::dlsym (handle, "lv2ui_descriptor"));
    ASSERT_NE (uiDescriptorAt, nullptr);
    ASSERT_NE (uiDescriptorAt (0), nullptr);
    // The UI's URI is the plug-in's URI followed by ":UI", and it is the only UI.
    EXPECT_EQ (juce::String (uiDescriptorAt (0)->uri), pluginUri + ":UI");
    EXPECT_EQ (uiDescriptorAt (1), nullptr);
    ::dlclose (handle);

    const auto manifest = bundle().getChildFile ("manifest.ttl").loadFileAsString();
    // The manifest must use the absolute URI, followed by a newline and a tab before the type.
    EXPECT_TRUE (manifest.contains ("<" + pluginUri + ">\n\ta lv2:Plugin")) << manifest;
    // A relative subject would resolve against the bundle path instead of the plug-in URI.
    EXPECT_FALSE (manifest.contains ("<solvanePhaser>"));

    const auto dsp = bundle().getChildFile ("dsp.ttl").loadFileAsString();
    // The `plug:` prefix expands to the plug-in URI plus a colon.
    EXPECT_TRUE (dsp.contains ("@prefix plug:  <" + pluginUri + ":>"));
    // `dsp.ttl` must carry the homepage and mailbox lines exactly as written here.
    EXPECT_TRUE (dsp.contains ("foaf:homepage <https://orbellinemachines.com>"));
    EXPECT_TRUE (dsp.contains ("foaf:mbox <mailto:support@orbellinemachines.com>"));
}

}
