// The built LV2 bundle as lilv-based hosts read it: one absolute plug-in URI
// in the library and the .ttl files, scale points at the parameters' own
// values, the nine built-in presets restoring what the options menu restores,
// and no error from lv2_validate.

#include "HostPrograms.h"

#include "SolvanePhaserAudioProcessor.h"
#include "FactoryPresets.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <map>
#include <memory>

namespace host_test
{
namespace
{
    const juce::String pluginUri ("https://orbellinemachines.com/plugins/solvanePhaser");

    juce::File bundle()  { return juce::File (SOLVANE_LV2_BUNDLE_PATH); }

    // Blocks of the bundle's Turtle, each starting with its subject.
    juce::StringArray blocksOf (const juce::String& ttl)
    {
        juce::StringArray blocks;
        auto rest = ttl.replace ("\r\n", "\n");

        while (rest.isNotEmpty())
        {
            blocks.add (rest.upToFirstOccurrenceOf ("\n\n", false, false).trim());
            rest = rest.fromFirstOccurrenceOf ("\n\n", false, false);
        }

        blocks.removeEmptyStrings();
        return blocks;
    }

    juce::String quotedAfter (const juce::String& block, const juce::String& key)
    {
        return block.fromFirstOccurrenceOf (key, false, false)
                    .fromFirstOccurrenceOf ("\"", false, false)
                    .upToFirstOccurrenceOf ("\"", false, false);
    }

    std::unique_ptr<SolvanePhaserAudioProcessor> newProcessor()
    {
        return std::make_unique<SolvanePhaserAudioProcessor>();
    }

    std::map<juce::String, float> parameterValues (juce::AudioProcessor& processor)
    {
        std::map<juce::String, float> values;

        for (auto* p : processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
                values[ranged->getParameterID()] = ranged->getValue();

        return values;
    }

    // A processor away from every preset: other values, a small editor.
    void moveAwayFromPresets (SolvanePhaserAudioProcessor& processor)
    {
        for (auto* p : processor.getParameters())
            p->setValueNotifyingHost (0.37f);

        processor.setGuiSize (0.5f);
    }
}

TEST (Lv2Bundle, ValidatesWithoutErrors)
{
    const auto missing = missingProgramMessage ("lv2_validate", "lv2-dev");
    ASSERT_TRUE (missing.empty()) << missing;
    const auto missingValidator = missingProgramMessage ("sord_validate", "sordi");
    ASSERT_TRUE (missingValidator.empty()) << missingValidator;

    std::vector<std::string> command { "lv2_validate" };

    for (const auto& ttl : bundle().findChildFiles (juce::File::findFiles, false, "*.ttl"))
        command.push_back (ttl.getFullPathName().toStdString());

    ASSERT_GE (command.size(), 4u) << "the bundle lacks its .ttl files";

    const auto result = runProgram (command, {}, 120);
    EXPECT_EQ (result.exitCode, 0) << result.output;
    EXPECT_NE (result.output.find ("Found 0 errors"), std::string::npos) << result.output;
}

TEST (Lv2Bundle, LibraryAndTurtleNameTheSameAbsoluteUri)
{
    struct DescriptorStart { const char* uri; };
    using DescriptorFunction = const DescriptorStart* (*) (uint32_t);

    const auto library = bundle().getChildFile ("libsolvanePhaser.so");
    void* handle = ::dlopen (library.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (handle, nullptr) << ::dlerror();

    const auto descriptorAt = reinterpret_cast<DescriptorFunction> (::dlsym (handle, "lv2_descriptor"));
    ASSERT_NE (descriptorAt, nullptr);
    ASSERT_NE (descriptorAt (0), nullptr);
    EXPECT_EQ (juce::String (descriptorAt (0)->uri), pluginUri);
    EXPECT_EQ (descriptorAt (1), nullptr);
    ::dlclose (handle);

    const auto manifest = bundle().getChildFile ("manifest.ttl").loadFileAsString();
    EXPECT_TRUE (manifest.contains ("<" + pluginUri + ">\n\ta lv2:Plugin")) << manifest;
    EXPECT_FALSE (manifest.contains ("<solvanePhaser>"));

    const auto dsp = bundle().getChildFile ("dsp.ttl").loadFileAsString();
    EXPECT_TRUE (dsp.contains ("@prefix plug:  <" + pluginUri + ":>"));
    EXPECT_TRUE (dsp.contains ("foaf:homepage <https://orbellinemachines.com>"));
    EXPECT_TRUE (dsp.contains ("foaf:mbox <mailto:support@orbellinemachines.com>"));
}

TEST (Lv2Bundle, ScalePointsSitAtTheParametersOwnValues)
{
    const auto dsp = bundle().getChildFile ("dsp.ttl").loadFileAsString();

    const std::map<juce::String, std::vector<std::pair<juce::String, juce::String>>> expected {
        { "lfo_shape", { { "Sine", "0" }, { "Triangle", "1" }, { "Square", "2" }, { "Ramp", "3" }, { "Random", "4" } } },
        { "lfo_sync",  { { "Off", "0" }, { "On", "1" } } },
        { "manual",    { { "Off", "0" }, { "On", "1" } } },
    };

    for (const auto& [id, points] : expected)
    {
        SCOPED_TRACE (id);
        const auto block = dsp.fromFirstOccurrenceOf ("plug:" + id + "\n", false, false)
                              .upToFirstOccurrenceOf ("\n\n", false, false);
        ASSERT_TRUE (block.isNotEmpty());

        std::vector<std::pair<juce::String, juce::String>> found;
        juce::StringArray lines;
        lines.addLines (block);

        for (int i = 0; i + 1 < lines.size(); ++i)
            if (lines[i].trim().startsWith ("rdfs:label") && lines[i + 1].trim().startsWith ("rdf:value"))
                found.emplace_back (quotedAfter (lines[i], "rdfs:label"),
                                    lines[i + 1].trim().fromFirstOccurrenceOf ("rdf:value ", false, false)
                                                       .upToFirstOccurrenceOf (" ", false, false));

        EXPECT_EQ (found, points);
    }
}

TEST (Lv2Bundle, PresetsAreTheBuiltInOnesAndRestoreWhatTheMenuRestores)
{
    std::vector<juce::String> expectedNames { "Default" };
    std::vector<juce::String> expectedDocuments { FactoryPresets::defaultDocument };
    std::vector<juce::String> categories;
    std::vector<std::vector<juce::String>> names, documents;
    FactoryPresets::fillTables (categories, names, documents);

    for (size_t g = 0; g < names.size(); ++g)
        for (size_t p = 0; p < names[g].size(); ++p)
        {
            expectedNames.push_back (names[g][p]);
            expectedDocuments.push_back (documents[g][p]);
        }

    ASSERT_EQ (expectedNames.size(), 9u);

    // Every preset the manifest announces is described in presets.ttl.
    const auto manifest = bundle().getChildFile ("manifest.ttl").loadFileAsString();
    std::vector<juce::String> announced;

    for (const auto& block : blocksOf (manifest))
        if (block.contains ("a pset:Preset"))
            announced.push_back (block.upToFirstOccurrenceOf (">", false, false).substring (1));

    std::vector<juce::String> labels;
    std::vector<juce::String> described;
    std::vector<juce::String> states;

    for (const auto& block : blocksOf (bundle().getChildFile ("presets.ttl").loadFileAsString()))
    {
        if (! block.contains ("a pset:Preset"))
            continue;

        described.push_back (block.upToFirstOccurrenceOf (">", false, false).substring (1));
        labels.push_back (quotedAfter (block, "rdfs:label"));
        states.push_back (quotedAfter (block, pluginUri + ":StateString>"));
    }

    EXPECT_EQ (labels, expectedNames);
    EXPECT_EQ (announced, described);
    ASSERT_EQ (states.size(), expectedDocuments.size());

    for (size_t i = 0; i < states.size(); ++i)
    {
        SCOPED_TRACE (expectedNames[i]);
        EXPECT_TRUE (labels[i].isNotEmpty());

        juce::MemoryBlock blob;
        ASSERT_TRUE (blob.fromBase64Encoding (states[i]));

        auto throughHost = newProcessor();
        moveAwayFromPresets (*throughHost);
        throughHost->setStateInformation (blob.getData(), (int) blob.getSize());

        auto throughMenu = newProcessor();
        moveAwayFromPresets (*throughMenu);
        throughMenu->loadPresetXml (expectedDocuments[i]);

        EXPECT_EQ (parameterValues (*throughHost), parameterValues (*throughMenu));
        EXPECT_EQ (throughHost->getGuiSize(), 0.5f) << "the preset changed the editor size";
    }
}
}
