#include "editor/EditorTestSupport.h"

#include "OptionsMenuItems.h"
#include "UserPresetFiles.h"
#include "processor/ProcessorProbe.h"

#include <gtest/gtest.h>

using namespace editor_test;
namespace Items = orbm::Legacy::OptionsMenuItems;

namespace
{
    juce::String presetWith (const juce::String& params)
    {
        return R"(<?xml version="1.0" encoding="UTF-8"?><solvanePhaser>)" + params + "</solvanePhaser>";
    }

    const juce::String deepPoles = presetWith (R"(<PARAM id="poles" value="40"/>)");
}

TEST (UserPresets, ListsXmlFilesOfTheFolderInCaseFreeOrder)
{
    TemporaryHome home;
    const auto folder = getUserPresetsFolder();

    for (const auto* name : { "b.xml", "A.xml", "a_b.xml", "aab.xml", "notes.txt", "noextension" })
        folder.getChildFile (name).replaceWithText (deepPoles);

    folder.getChildFile ("sub").createDirectory();
    folder.getChildFile ("sub/inside.xml").replaceWithText (deepPoles);
    folder.getChildFile ("folder.xml").createDirectory();

    SolvanePhaserAudioProcessor processor;
    EXPECT_EQ (processor.getUserPresetNames(), (std::vector<juce::String> { "A", "aab", "a_b", "b" }));

    // Files come and go unseen until the list is rebuilt.
    folder.getChildFile ("b.xml").deleteFile();
    EXPECT_EQ (processor.getUserPresetNames().size(), 4u);
    processor.refreshUserPresets();
    EXPECT_EQ (processor.getUserPresetNames(), (std::vector<juce::String> { "A", "aab", "a_b" }));
}

TEST (UserPresets, ListedPresetsApplyAndMissingFilesChangeNothing)
{
    EditorFixture f;
    const auto folder = getUserPresetsFolder();
    folder.getChildFile ("Deep.xml").replaceWithText (deepPoles);
    folder.getChildFile ("Gone.xml").replaceWithText (presetWith (R"(<PARAM id="poles" value="8"/>)"));
    folder.getChildFile ("Junk.xml").replaceWithText ("this is no preset");
    f.processor.refreshUserPresets();
    ASSERT_EQ (f.processor.getUserPresetNames(), (std::vector<juce::String> { "Deep", "Gone", "Junk" }));

    f.editor->optionsMenu.lastPresetName = "Remembered";
    f.editor->optionsMenu.handleMenuResult (Items::firstUserPreset);
    EXPECT_FLOAT_EQ (f.parameterValue ("poles"), 40.0f);

    folder.getChildFile ("Gone.xml").deleteFile();

    for (const auto id : { Items::firstUserPreset + 1, Items::firstUserPreset + 2, Items::firstUserPreset + 3 })
    {
        f.editor->optionsMenu.handleMenuResult (id);
        EXPECT_FLOAT_EQ (f.parameterValue ("poles"), 40.0f) << id;
    }

    // Choosing from the list does not change the name the save dialog proposes.
    EXPECT_EQ (f.editor->optionsMenu.lastPresetName, "Remembered");
}

TEST (UserPresets, ListedNamesNeverLeadOutOfTheFolder)
{
    TemporaryHome home;
    const auto folder = getUserPresetsFolder();

    struct Case { const char* name; const char* fileName; };

    const Case cases[] {
        { "Warm",         "Warm.xml" },
        { "~home",        "~home.xml" },
        { "..",           "...xml" },
        { ".",            "..xml" },
        { "",             ".xml" },
        { "../outside",   nullptr },
        { "sub/inside",   nullptr },
        { "/etc/passwd",  nullptr },
        { "..\\outside",  nullptr },
    };

    for (const auto& c : cases)
    {
        const auto file = UserPresetFiles::fileForListedName (folder, c.name);

        if (c.fileName == nullptr)
        {
            EXPECT_EQ (file, juce::File()) << c.name;
        }
        else
        {
            EXPECT_EQ (file.getParentDirectory(), folder) << c.name;
            EXPECT_EQ (file.getFileName(), c.fileName) << c.name;
        }
    }

    // Even a tampered list cannot make the menu read a preset outside the folder.
    EditorFixture f;
    const auto presets = getUserPresetsFolder();
    presets.getParentDirectory().getChildFile ("outside.xml").replaceWithText (deepPoles);
    probe (f.processor).userPresetNames = { "../outside" };
    f.editor->optionsMenu.handleMenuResult (Items::firstUserPreset);
    EXPECT_FLOAT_EQ (f.parameterValue ("poles"), 14.0f);
}

TEST (UserPresets, LoadingAFileAppliesItAndRemembersItsName)
{
    EditorFixture f;
    auto& menu = f.editor->optionsMenu;

    const auto file = f.home.home.getChildFile ("Warm.xml");
    file.replaceWithText (deepPoles);

    menu.loadPresetFile (file);
    EXPECT_FLOAT_EQ (f.parameterValue ("poles"), 40.0f);
    EXPECT_EQ (menu.lastPresetName, "Warm");
    EXPECT_EQ (menu.proposedPresetFile(), getUserPresetsFolder().getChildFile ("Warm"));

    // A file that is no preset still gives its name.
    const auto junk = f.home.home.getChildFile ("Notes.xml");
    junk.replaceWithText ("not xml at all");
    menu.loadPresetFile (junk);
    EXPECT_FLOAT_EQ (f.parameterValue ("poles"), 40.0f);
    EXPECT_EQ (menu.lastPresetName, "Notes");

    // "Default" forgets the name: the next proposal is a new suggestion.
    menu.handleMenuResult (Items::defaultPreset);
    EXPECT_TRUE (menu.lastPresetName.isEmpty());

    const auto proposal = menu.proposedPresetFile();
    EXPECT_EQ (proposal.getParentDirectory(), getUserPresetsFolder());
    EXPECT_TRUE (proposal.getFileName().containsChar (' ')) << proposal.getFileName();
    EXPECT_FALSE (proposal.getFileName().endsWith (".xml"));
}

TEST (UserPresets, SavingWritesThePresetFileAndRebuildsTheList)
{
    EditorFixture f;
    auto& menu = f.editor->optionsMenu;
    f.setParameter ("depth", 75.0f);
    f.setParameter ("poles", 33.0f);
    menu.lastPresetName = "Kept";

    const auto target = getUserPresetsFolder().getChildFile ("Saved.xml");
    menu.savePresetFile (target);

    const auto text = target.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<solvanePhaser")) << text;
    EXPECT_TRUE (text.contains ("<PARAM id=\"poles\" value=\"33.0\"/>\r\n")) << text;
    EXPECT_FALSE (text.contains ("gui_size"));
    EXPECT_FALSE (text.replace ("\r\n", {}).containsAnyOf ("\r\n")) << "every line ends in CR LF";
    EXPECT_EQ (f.processor.getUserPresetNames(), (std::vector<juce::String> { "Saved" }));

    // Saving changes neither the remembered name nor the parameters, and the
    // saved file gives the same values back.
    EXPECT_EQ (menu.lastPresetName, "Kept");
    EXPECT_FLOAT_EQ (f.parameterValue ("depth"), 75.0f);
    f.setParameter ("depth", 10.0f);
    f.setParameter ("poles", 4.0f);
    menu.handleMenuResult (Items::firstUserPreset);
    EXPECT_FLOAT_EQ (f.parameterValue ("depth"), 75.0f);
    EXPECT_FLOAT_EQ (f.parameterValue ("poles"), 33.0f);

    // A cancelled dialog still rebuilds the list, so files added by hand show up.
    getUserPresetsFolder().getChildFile ("ByHand.xml").replaceWithText (deepPoles);
    menu.savePresetFile ({});
    EXPECT_EQ (f.processor.getUserPresetNames(), (std::vector<juce::String> { "ByHand", "Saved" }));
}

TEST (UserPresets, NamesAndFoldersBeyondAsciiSaveListAndLoad)
{
    // Windows keeps file names in UTF-16 and a program's narrow strings in the
    // system's code page: a name outside that code page is lost on the way
    // unless every file call takes the wide path. Linux takes UTF-8 throughout.
    struct Case
    {
        const char* folder;
        const char* name;
    };

    const Case cases[] {
        { u8"Zoë's presets", u8"Crème brûlée" },
        { u8"Пресеты", u8"Тёплый фазер" },
        { u8"プリセット", u8"深い 位相" },
        { u8"Ünïcødé – ✓", u8"Ωmega 🎛" },
    };

    for (const auto& c : cases)
    {
        EditorFixture f;
        auto& menu = f.editor->optionsMenu;
        const auto name = juce::String::fromUTF8 (c.name);
        f.setParameter ("poles", 22.0f);

        // Saved into the user presets, listed under its own name, loaded back.
        menu.savePresetFile (getUserPresetsFolder().getChildFile (name + ".xml"));
        EXPECT_EQ (f.processor.getUserPresetNames(), (std::vector<juce::String> { name })) << c.name;
        f.setParameter ("poles", 4.0f);
        menu.handleMenuResult (Items::firstUserPreset);
        EXPECT_FLOAT_EQ (f.parameterValue ("poles"), 22.0f) << c.name;

        // Loaded from a folder of that name elsewhere, which gives the next proposal.
        const auto folder = f.home.home.getChildFile (juce::String::fromUTF8 (c.folder));
        ASSERT_TRUE (folder.createDirectory()) << c.folder;
        const auto file = folder.getChildFile (name + ".xml");
        ASSERT_TRUE (file.replaceWithText (deepPoles)) << c.name;
        ASSERT_TRUE (file.existsAsFile()) << c.name;
        menu.loadPresetFile (file);
        EXPECT_FLOAT_EQ (f.parameterValue ("poles"), 40.0f) << c.name;
        EXPECT_EQ (menu.lastPresetName, name) << c.name;
        EXPECT_EQ (menu.proposedPresetFile(), getUserPresetsFolder().getChildFile (name)) << c.name;
    }
}
