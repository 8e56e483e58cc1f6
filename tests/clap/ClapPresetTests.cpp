// The plug-in's presets in a host's preset browser: the discovery factory
// crawled by our own indexer, and each preset loaded through preset-load,
// which must leave the same parameters as choosing it from the options menu.

#include "ClapParamId.h"
#include "ClapTestSupport.h"
#include "editor/EditorTestSupport.h"
#include "host/ClapPresetIndexer.h"
#include "OptionsMenuItems.h"
#include "ParameterIds.h"
#include "PresetCatalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <thread>

using namespace clap_test;
using solvane::clap::paramIdFor;
using solvane::host::ClapPresetIndexer;
namespace Items = orbm::Legacy::OptionsMenuItems;

namespace
{
// Exercises the plug-in's preset discovery factory and its preset-load extension on the built
// binary. UserFolder writes two valid presets and three decoys into the user preset folder.
// crawled runs the host-side indexer over the factory, and the tests check the listed built-ins,
// the valid user files and the errors for the decoys. Each listed preset is then loaded through
// preset-load and compared, through valuesOf, with an editor fixture's parameter tree after the
// same preset is chosen from its options menu. Failed loads must be reported to the host and must
// leave the parameters as they were.
juce::String presetWith (const juce::String& params)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><solvanePhaser>)" + params + "</solvanePhaser>";
}

// A user preset folder with two presets, a foreign document, a broken one and
// a file of another type.
struct UserFolder
{
    // In a home of its own, or in the current one (an editor fixture's).
    explicit UserFolder (bool ownHome = true)
    {
        // A temporary home is made only when asked for. The menu test passes false so the files
        // land in the editor fixture's home, where its processor's user preset list finds them.
        if (ownHome)
            home.emplace();

        // Looked up after the home is set, so the folder lies inside that home.
        folder = getUserPresetsFolder();

        folder.getChildFile ("Warm.xml").replaceWithText (presetWith (R"(<PARAM id="poles" value="40"/><PARAM id="depth" value="80"/>)"));
        folder.getChildFile ("Bright Lead.xml").replaceWithText (presetWith (R"(<PARAM id="gain" value="-3"/>)"));
        // The decoys: foreign.xml has another root element, broken.xml is cut off mid-attribute,
        // and notes.txt holds a valid document under a non-xml extension.
        folder.getChildFile ("foreign.xml").replaceWithText (R"(<?xml version="1.0"?><otherPlugin><PARAM id="poles" value="4"/></otherPlugin>)");
        folder.getChildFile ("broken.xml").replaceWithText (R"(<?xml version="1.0"?><solvanePhaser><PARAM id="poles" valu)");
        folder.getChildFile ("notes.txt").replaceWithText (presetWith (""));
    }

    // Empty when the current home is used.
    std::optional<editor_test::TemporaryHome> home;
    juce::File folder;
};

// Reads every parameter through the host wrapper. A missing value becomes −12345, which lies
// outside every range in the parameter table, so the comparison fails. The values are floats to
// match the other overload.
std::map<std::string, float> valuesOf (const solvane::host::ClapPluginHost& plugin)
{
    std::map<std::string, float> values;

    for (const auto* id : ParameterIds::all)
        values[id] = (float) plugin.paramValue (paramIdFor (id)).value_or (-12345.0);

    return values;
}

// Converts each normalised tree value back to the parameter's own units, giving the same map shape
// as the other overload so the two can be compared with ==.
std::map<std::string, float> valuesOf (juce::AudioProcessorValueTreeState& tree)
{
    std::map<std::string, float> values;

    for (const auto* id : ParameterIds::all)
    {
        auto* p = tree.getParameter (id);
        values[id] = p->convertFrom0to1 (p->getValue());
    }

    return values;
}

// Builds an indexer on the loaded plug-in's entry and crawls once; a missing factory or a failed
// crawl is recorded, but the indexer is returned anyway.
ClapPresetIndexer crawled()
{
    ClapPresetIndexer indexer (builtPlugin().entry());
    EXPECT_TRUE (indexer.hasFactory());
    EXPECT_TRUE (indexer.crawl());
    return indexer;
}
}

TEST (ClapPresets, BothFactoryIdsGiveTheDiscoveryFactory)
{
    const auto& entry = builtPlugin().entry();
    const auto* final = entry.get_factory (CLAP_PRESET_DISCOVERY_FACTORY_ID);
    ASSERT_NE (final, nullptr);
    // The compat id must give the very same pointer, not just an equal factory.
    EXPECT_EQ (entry.get_factory (CLAP_PRESET_DISCOVERY_FACTORY_ID_COMPAT), final);

    const auto* factory = static_cast<const clap_preset_discovery_factory*> (final);
    ASSERT_EQ (factory->count (factory), 1u);
    const auto* descriptor = factory->get_descriptor (factory, 0);
    ASSERT_NE (descriptor, nullptr);
    EXPECT_EQ (factory->get_descriptor (factory, 1), nullptr);
    // Creating a provider with a null host must return null.
    EXPECT_EQ (factory->create (factory, nullptr, descriptor->id), nullptr);
}

TEST (ClapPresets, CrawlListsTheBuiltInPresetsAndTheValidUserFiles)
{
    UserFolder user;
    const auto indexer = crawled();

    EXPECT_EQ (indexer.fileExtensions, std::vector<std::string> { "xml" });
    // Two locations: the built-ins inside the plug-in first, then the user folder on disk.
    ASSERT_EQ (indexer.locations.size(), 2u);
    EXPECT_EQ (indexer.locations[0].kind, CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN);
    EXPECT_EQ (indexer.locations[0].flags, CLAP_PRESET_DISCOVERY_IS_FACTORY_CONTENT);
    EXPECT_EQ (indexer.locations[1].kind, CLAP_PRESET_DISCOVERY_LOCATION_FILE);
    EXPECT_EQ (indexer.locations[1].flags, CLAP_PRESET_DISCOVERY_IS_USER_CONTENT);
    EXPECT_EQ (indexer.locations[1].location, user.folder.getFullPathName().toStdString());

    struct Expected
    {
        const char* name;
        const char* category;
    };

    // Built-ins in the order the crawl must list them; a null category means no feature is
    // reported.
    const Expected builtIns[] = {
        { "Default", nullptr },
        { "Deep Manual", "Telvorin" }, { "UK Pre-Brexshit", "Telvorin" }, { "Random Plinks (1/4)", "Telvorin" },
        { "FM Enhancer", "MaRu" }, { "Subtle Square", "MaRu" }, { "Tequila Jagerbomb", "MaRu" },
        { "16th Movement", "Brambleworthy" }, { "Soft Doubler", "Brambleworthy" },
    };

    const std::vector<std::string> ourPlugin { std::string ("clap:") + pluginId };
    // The +2 is for the two valid user presets; none of the decoys may be listed.
    ASSERT_EQ (indexer.presets.size(), std::size (builtIns) + 2);

    for (size_t i = 0; i < std::size (builtIns); ++i)
    {
        const auto& p = indexer.presets[i];
        SCOPED_TRACE (p.name);
        EXPECT_EQ (p.name, builtIns[i].name);
        EXPECT_EQ (p.locationKind, CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN);
        // Built-ins are found by key alone, so each must have one.
        EXPECT_FALSE (p.loadKey.empty());
        EXPECT_EQ (p.pluginIds, ourPlugin);
        EXPECT_EQ (p.flags, CLAP_PRESET_DISCOVERY_IS_FACTORY_CONTENT);
        EXPECT_EQ (p.creators, std::vector<std::string> { "Orbelline Machines" });
        EXPECT_EQ (p.features, builtIns[i].category != nullptr ? std::vector<std::string> { builtIns[i].category }
                                                                : std::vector<std::string> {});
    }

    // The host walks the folder in name order; only the two presets of this plug-in are listed.
    const auto& bright = indexer.presets[std::size (builtIns)];
    const auto& warm = indexer.presets[std::size (builtIns) + 1];
    EXPECT_EQ (bright.name, "Bright Lead");
    EXPECT_EQ (warm.name, "Warm");

    for (const auto* p : { &bright, &warm })
    {
        EXPECT_EQ (p->locationKind, CLAP_PRESET_DISCOVERY_LOCATION_FILE);
        EXPECT_EQ (p->flags, CLAP_PRESET_DISCOVERY_IS_USER_CONTENT);
        EXPECT_EQ (p->pluginIds, ourPlugin);
        // Files on disk must report a nonzero modification time.
        EXPECT_GT (p->modified, 0u);
    }

    EXPECT_EQ (warm.location, user.folder.getChildFile ("Warm.xml").getFullPathName().toStdString());

    // The foreign and the broken file are reported and skipped; the text file is never asked about.
    ASSERT_EQ (indexer.errors.size(), 2u);
    EXPECT_EQ (indexer.errors[0].location, user.folder.getChildFile ("broken.xml").getFullPathName().toStdString());
    EXPECT_EQ (indexer.errors[1].location, user.folder.getChildFile ("foreign.xml").getFullPathName().toStdString());
    EXPECT_FALSE (indexer.errors[0].message.empty());
}

TEST (ClapPresets, CrawlOnAnotherThreadGivesTheSameList)
{
    UserFolder user;
    const auto here = crawled();
    std::vector<std::string> names;

    // The second crawl runs on a new thread and is joined before comparing; name, key and location
    // must all match, in order.
    std::thread ([&]
    {
        for (const auto& p : crawled().presets)
            names.push_back (p.name + "|" + p.loadKey + "|" + p.location);
    }).join();

    std::vector<std::string> expected;

    for (const auto& p : here.presets)
        expected.push_back (p.name + "|" + p.loadKey + "|" + p.location);

    EXPECT_EQ (names, expected);
}

TEST (ClapPresets, EveryListedPresetLoadsAsChoosingItFromTheMenuDoes)
{
    editor_test::EditorFixture menu;
    UserFolder user (false);
    // The processor rescans after the files are written, so its menu can offer them.
    menu.processor.refreshUserPresets();
    const auto indexer = crawled();

    for (const auto& preset : indexer.presets)
    {
        SCOPED_TRACE (preset.name);

        // Through the host: preset-load with what the crawl reported.
        auto plugin = newInstance();
        // Only file presets pass a path; built-ins are named by key alone, and an empty key is
        // passed as null.
        const auto* location = preset.locationKind == CLAP_PRESET_DISCOVERY_LOCATION_FILE ? preset.location.c_str() : nullptr;
        const auto* key = preset.loadKey.empty() ? nullptr : preset.loadKey.c_str();
        ASSERT_TRUE (plugin->loadPreset (preset.locationKind, location, key));
        ASSERT_EQ (plugin->presetLoadReports.size(), 1u);
        EXPECT_FALSE (plugin->presetLoadReports[0].failed);
        EXPECT_EQ (plugin->presetLoadReports[0].loadKey, preset.loadKey);
        // Loading must ask the host to rescan the parameters at least once.
        EXPECT_GE (plugin->paramRescans.load(), 1);

        // Through the menu, starting from a different state.
        menu.setParameter ("poles", 63.0f);
        // Moving poles and gain before each menu choice means the menu result has to come from the
        // preset, not from the previous iteration.
        menu.setParameter ("gain", 5.0f);
        int item = 0;

        if (preset.locationKind == CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN)
        {
            const auto* builtIn = PresetCatalogue::builtInForKey (preset.loadKey);
            ASSERT_NE (builtIn, nullptr);
            item = builtIn->menuId;
        }
        else
        {
            const auto& names = menu.processor.getUserPresetNames();
            const auto found = std::find (names.begin(), names.end(), juce::String (preset.name));
            ASSERT_NE (found, names.end());
            // User presets take menu ids counting up from firstUserPreset in the processor's name
            // order; e.g. the second name maps to firstUserPreset + 1.
            item = Items::firstUserPreset + (int) (found - names.begin());
        }

        menu.editor->optionsMenu.handleMenuResult (item);
        EXPECT_EQ (valuesOf (*plugin), valuesOf (menu.processor.getParameterTree()));
        // The menu must also mark the chosen item as the current one.
        EXPECT_EQ (menu.editor->optionsMenu.currentPresetItem(), item);
    }
}

TEST (ClapPresets, APresetLoadedByTheHostIsTheOneTheMenuTicksAndNames)
{
    // An in-process instance exposes the processor object, so an editor can be built on the state
    // the host load produced.
    auto plugin = newInProcessInstance();
    auto* phaser = &phaserOf (*plugin);

    ASSERT_TRUE (plugin->loadPreset (CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN, nullptr, "MaRu/Subtle Square"));

    SolvanePhaserAudioProcessorEditor editor (*phaser, phaser->getParameterTree());
    EXPECT_EQ (editor.optionsMenu.currentPresetItem(), 2001);
    // The tooltip shows the preset's display name without the category part of its key.
    EXPECT_EQ (editor.optionsMenu.getTooltip(), "Preset: Subtle Square");
}

TEST (ClapPresets, AFailedLoadIsReportedToTheHostAndChangesNothing)
{
    UserFolder user;
    const auto missing = user.folder.getChildFile ("gone.xml").getFullPathName().toStdString();
    const auto foreign = user.folder.getChildFile ("foreign.xml").getFullPathName().toStdString();
    const auto broken = user.folder.getChildFile ("broken.xml").getFullPathName().toStdString();

    struct Case
    {
        const char* what;
        uint32_t kind;
        const char* location;
        const char* key;
    };

    // Each case must fail: a file that does not exist, another plug-in's document, a document cut
    // short, a relative path, a null path, an unknown or missing built-in key, and a location kind
    // outside the CLAP values.
    const Case cases[] = {
        { "missing file", CLAP_PRESET_DISCOVERY_LOCATION_FILE, missing.c_str(), nullptr },
        { "foreign document", CLAP_PRESET_DISCOVERY_LOCATION_FILE, foreign.c_str(), nullptr },
        { "broken document", CLAP_PRESET_DISCOVERY_LOCATION_FILE, broken.c_str(), nullptr },
        { "relative path", CLAP_PRESET_DISCOVERY_LOCATION_FILE, "Warm.xml", nullptr },
        { "no path", CLAP_PRESET_DISCOVERY_LOCATION_FILE, nullptr, nullptr },
        { "unknown built-in", CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN, nullptr, "Telvorin/Nope" },
        { "no built-in key", CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN, nullptr, nullptr },
        { "unknown kind", 7, nullptr, "Default" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto plugin = newInstance();
        // Poles is moved off its default first, so a load that fell back to defaults would also
        // show as a change.
        plugin->inputEvents().addParamValue (paramIdFor ("poles"), 33.0);
        plugin->flushParams();
        const auto before = valuesOf (*plugin);

        EXPECT_FALSE (plugin->loadPreset (c.kind, c.location, c.key));
        ASSERT_EQ (plugin->presetLoadReports.size(), 1u);
        EXPECT_TRUE (plugin->presetLoadReports[0].failed);
        EXPECT_FALSE (plugin->presetLoadReports[0].message.empty());
        EXPECT_EQ (valuesOf (*plugin), before);
    }

    // A host without the host side of preset-load gets the same refusal, unannounced.
    solvane::host::HostFeatures quiet;
    quiet.presetLoad = false;
    auto plugin = newInstance (quiet);
    EXPECT_FALSE (plugin->loadPreset (CLAP_PRESET_DISCOVERY_LOCATION_FILE, missing.c_str(), nullptr));
    // The built-in Default still loads, so only the reporting is dropped, not the loading.
    EXPECT_TRUE (plugin->loadPreset (CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN, nullptr, "Default"));
}
