// Which preset is this? The presets submenu ticks the preset applied last for
// as long as every parameter holds its value, and the Options button's
// tooltip names it, with "(modified)" after a change.

#include "editor/EditorTestSupport.h"

#include "OptionsMenuItems.h"

#include <gtest/gtest.h>

using namespace editor_test;
namespace Items = orbm::Legacy::OptionsMenuItems;

namespace
{
    void tickedPresets (const juce::PopupMenu& menu, const juce::String& path, juce::StringArray& lines)
    {
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();

            if (item.subMenu != nullptr)
                tickedPresets (*item.subMenu, path + item.text + "/", lines);
            else if (item.isTicked && path.startsWith ("Presets/"))
                lines.add (path + item.text);
        }
    }

    // The ticked items of the presets submenu, as "Presets/Group/Name".
    juce::StringArray tickedPresets (EditorFixture& f)
    {
        juce::StringArray lines;
        tickedPresets (f.editor->optionsMenu.buildMenu(), {}, lines);
        return lines;
    }

    juce::String tooltip (EditorFixture& f)
    {
        return f.editor->optionsMenu.getTooltip();
    }

    juce::String presetWith (const juce::String& params)
    {
        return R"(<?xml version="1.0" encoding="UTF-8"?><solvanePhaser>)" + params + "</solvanePhaser>";
    }
}

TEST (CurrentPreset, NothingIsTickedOrNamedBeforeAPresetIsApplied)
{
    EditorFixture f;
    EXPECT_TRUE (tickedPresets (f).isEmpty());
    EXPECT_EQ (tooltip (f), "");
}

TEST (CurrentPreset, TheBuiltInPresetAppliedLastIsTickedAndNamedUntilAParameterChanges)
{
    struct Case
    {
        int menuId;
        const char* ticked;
        const char* name;
    };

    const Case cases[] = {
        { Items::defaultPreset, "Presets/Default", "Default" },
        { 1000, "Presets/Telvorin/Deep Manual", "Deep Manual" },
        { 2002, "Presets/MaRu/Tequila Jagerbomb", "Tequila Jagerbomb" },
        { 3001, "Presets/Brambleworthy/Soft Doubler", "Soft Doubler" },
    };

    EditorFixture f;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        f.editor->optionsMenu.handleMenuResult (c.menuId);
        EXPECT_EQ (tickedPresets (f), juce::StringArray (c.ticked));
        EXPECT_EQ (tooltip (f), juce::String ("Preset: ") + c.name);

        // Any change, even a host's, and the preset is no longer current...
        const auto feedback = f.parameterValue ("feedback");
        f.setParameter ("feedback", feedback + 1.0f);
        EXPECT_TRUE (tickedPresets (f).isEmpty());
        EXPECT_EQ (tooltip (f), juce::String ("Preset: ") + c.name + " (modified)");

        // ...until every parameter holds the preset's value again.
        f.setParameter ("feedback", feedback);
        EXPECT_EQ (tickedPresets (f), juce::StringArray (c.ticked));
    }
}

TEST (CurrentPreset, TheTickSurvivesClosingAndReopeningTheEditor)
{
    EditorFixture f;
    f.editor->optionsMenu.handleMenuResult (2000);
    f.editor.reset();
    f.open();
    EXPECT_EQ (tickedPresets (f), juce::StringArray ("Presets/MaRu/FM Enhancer"));
    EXPECT_EQ (tooltip (f), "Preset: FM Enhancer");
}

TEST (CurrentPreset, UserPresetsAndLoadedFilesAreTickedInTheUserList)
{
    EditorFixture f;
    const auto folder = getUserPresetsFolder();
    folder.getChildFile ("Cold.xml").replaceWithText (presetWith (R"(<PARAM id="poles" value="8"/>)"));
    folder.getChildFile ("Warm.xml").replaceWithText (presetWith (R"(<PARAM id="poles" value="40"/>)"));
    f.processor.refreshUserPresets();

    f.editor->optionsMenu.handleMenuResult (Items::firstUserPreset + 1);
    EXPECT_EQ (tickedPresets (f), juce::StringArray ("Presets/User presets/Warm"));
    EXPECT_EQ (tooltip (f), "Preset: Warm");

    // A file opened through "Load preset..." that is in the list is ticked there too.
    f.editor->optionsMenu.loadPresetFile (folder.getChildFile ("Cold.xml"));
    EXPECT_EQ (tickedPresets (f), juce::StringArray ("Presets/User presets/Cold"));

    // One from elsewhere is named, with nothing in the menu to tick.
    const auto elsewhere = f.home.home.getChildFile ("Elsewhere.xml");
    elsewhere.replaceWithText (presetWith (R"(<PARAM id="poles" value="12"/>)"));
    f.editor->optionsMenu.loadPresetFile (elsewhere);
    EXPECT_TRUE (tickedPresets (f).isEmpty());
    EXPECT_EQ (tooltip (f), "Preset: Elsewhere");

    // A file that is no preset changes nothing, the current preset included.
    const auto junk = f.home.home.getChildFile ("Junk.xml");
    junk.replaceWithText ("no preset at all");
    f.editor->optionsMenu.loadPresetFile (junk);
    EXPECT_EQ (tooltip (f), "Preset: Elsewhere");
    EXPECT_FLOAT_EQ (f.parameterValue ("poles"), 12.0f);
}
