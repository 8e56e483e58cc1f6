/*
 * Drives the editor's options menu through buildMenu and handleMenuResult without showing a popup.
 * Menus are flattened to text lines for comparison, and choices are fed in as item IDs. The tests
 * cover size items, from ticking and in-place resizing to saving the default-size file that new
 * processors read. They also cover factory and user presets with their IDs, dismissal and unknown
 * IDs, the About modal, and the button's drawing. Each test runs in a fresh TemporaryHome, so no
 * user presets or default-size file exist until a test writes them.
 */
#include "editor/EditorTestSupport.h"

#include "DefaultSizeFile.h"
#include "OptionsMenuItems.h"
#include "FactoryPresets.h"

#include <gtest/gtest.h>

using namespace editor_test;
namespace Items = orbm::Legacy::OptionsMenuItems;

namespace
{
    // The menu as lines "Submenu/Item #id", with " *" on ticked items and "---"
    // for separators, in the order shown.
    void describe (const juce::PopupMenu& menu, const juce::String& path, juce::StringArray& lines)
    {
        // The iterator walks one menu level only, so submenus are described by recursing with
        // their text added to the path.
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();

            if (item.isSeparator)
                lines.add (path + "---");
            else if (item.subMenu != nullptr)
                describe (*item.subMenu, path + item.text + "/", lines);
            else
                lines.add (path + item.text + " #" + juce::String (item.itemID) + (item.isTicked ? " *" : ""));
        }
    }

    juce::StringArray describe (const juce::PopupMenu& menu)
    {
        juce::StringArray lines;
        describe (menu, {}, lines);
        return lines;
    }

    juce::StringArray tickedItems (const juce::PopupMenu& menu)
    {
        juce::StringArray ticked;

        // Ticked items are found by the " *" suffix that describe adds.
        for (const auto& line : describe (menu))
            if (line.endsWith (" *"))
                ticked.add (line);

        return ticked;
    }

    // Every parameter's value, to tell whether anything changed.
    std::vector<float> allValues (SolvanePhaserAudioProcessor& processor)
    {
        std::vector<float> values;

        for (auto* parameter : processor.getParameters())
            values.push_back (parameter->getValue());

        return values;
    }

    void writePreset (const juce::File& file, const juce::String& params)
    {
        // A preset document is a solvanePhaser root holding the given parameter markup; empty
        // params give a preset with no values.
        file.replaceWithText (R"(<?xml version="1.0" encoding="UTF-8"?><solvanePhaser>)" + params + "</solvanePhaser>");
    }
}

TEST (OptionsMenu, HoldsSizesPresetsAndAboutWithTheirIds)
{
    EditorFixture f;

    // The fixture's default size of 0.666 ticks Medium. Size items use IDs 1 to 4, About 5, load
    // and save 6 and 7, Default 9, and each factory group a block of thousands.
    const juce::StringArray expected {
        "UI Size/Small #1",
        "UI Size/Medium #2 *",
        "UI Size/Large #3",
        "UI Size/---",
        "UI Size/Save current size as default #4",
        "Presets/Default #9",
        "Presets/Telvorin/Deep Manual #1000",
        "Presets/Telvorin/UK Pre-Brexshit #1001",
        "Presets/Telvorin/Random Plinks (1/4) #1002",
        "Presets/MaRu/FM Enhancer #2000",
        "Presets/MaRu/Subtle Square #2001",
        "Presets/MaRu/Tequila Jagerbomb #2002",
        "Presets/Brambleworthy/16th Movement #3000",
        "Presets/Brambleworthy/Soft Doubler #3001",
        "Presets/---",
        "Presets/Load preset... #6",
        "Presets/Save preset... #7",
        "About... #5",
    };

    // No user presets: no "User presets" submenu.
    EXPECT_EQ (describe (f.editor->optionsMenu.buildMenu()), expected);

    // With user presets, their submenu comes after the groups.
    const auto folder = getUserPresetsFolder();
    writePreset (folder.getChildFile ("Warm.xml"), {});
    writePreset (folder.getChildFile ("bright.xml"), {});
    f.processor.refreshUserPresets();

    auto withUser = expected;
    // User presets are listed by name regardless of case ("bright" before "Warm"), numbered from
    // 1000000. They go at index 14, after the last factory group and before the separator.
    withUser.insert (14, "Presets/User presets/bright #1000000");
    withUser.insert (15, "Presets/User presets/Warm #1000001");
    EXPECT_EQ (describe (f.editor->optionsMenu.buildMenu()), withUser);

    // The editor can leave out the presets, or just "Default".
    f.editor->optionsMenu.showDefaultPresetItem = false;
    EXPECT_FALSE (describe (f.editor->optionsMenu.buildMenu()).contains ("Presets/Default #9"));
    f.editor->optionsMenu.showPresetsMenu = false;
    // With the presets menu hidden, only the first five lines (the whole UI Size submenu) and
    // About remain.
    EXPECT_EQ (describe (f.editor->optionsMenu.buildMenu()).joinIntoString ("\n"),
               juce::StringArray (expected.begin(), 5).joinIntoString ("\n") + "\nAbout... #5");
}

TEST (OptionsMenu, TicksTheSizeTheEditorIsShownAt)
{
    struct Case { float guiSize; const char* ticked; };

    // Only the three menu sizes are ticked; sizes such as 0.75 and 1.5 tick nothing.
    for (const auto c : { Case { 0.5f, "UI Size/Small #1 *" }, Case { 0.666f, "UI Size/Medium #2 *" },
                          Case { 1.0f, "UI Size/Large #3 *" }, Case { 0.75f, nullptr }, Case { 1.5f, nullptr } })
    {
        EditorFixture f (c.guiSize);
        const auto ticked = tickedItems (f.editor->optionsMenu.buildMenu());

        if (c.ticked == nullptr)
            EXPECT_TRUE (ticked.isEmpty()) << c.guiSize;
        else
            EXPECT_EQ (ticked, juce::StringArray (c.ticked)) << c.guiSize;
    }

    // An open editor keeps its size when the host restores another one.
    EditorFixture f (1.0f);
    // Changing the processor's stored size afterwards leaves the tick on the open editor's size.
    f.processor.setGuiSize (0.5f);
    EXPECT_EQ (tickedItems (f.editor->optionsMenu.buildMenu()), juce::StringArray ("UI Size/Large #3 *"));
}

TEST (OptionsMenu, SizeItemsResizeInPlaceAndReanchorTheBubbles)
{
    struct Case { int id; float factor; int width, height; };

    // Sizes scale a 1192 × 433 base with fractions dropped. 0.666 gives 793 × 288 from 793.87 ×
    // 288.38; 0.5 gives 596 × 216 from 216.5.
    for (const auto c : { Case { 1, 0.5f, 596, 216 }, Case { 2, 0.666f, 793, 288 }, Case { 3, 1.0f, 1192, 433 } })
    {
        // Each case starts at a size other than its target, so the chosen item really resizes.
        EditorFixture f (c.id == 3 ? 0.5f : 1.0f);
        juce::Component host;
        host.setSize (2000, 1000);
        host.addAndMakeVisible (*f.editor);
        // The top-left (100, 50) must survive the resize, since sizing happens in place.
        f.editor->setTopLeftPosition (100, 50);

        f.editor->optionsMenu.handleMenuResult (c.id);

        EXPECT_EQ (f.editor->getBounds(), juce::Rectangle<int> (100, 50, c.width, c.height)) << c.id;
        EXPECT_EQ (f.editor->scale, c.factor);
        EXPECT_EQ (f.processor.getGuiSize(), c.factor);
        EXPECT_EQ (f.editor->modal.getBounds(), f.editor->getLocalBounds());
        EXPECT_EQ (f.editor->optionsMenu.getBounds(), ControlLayout::optionsBounds (c.factor));

        const auto& depth = *f.editor->control (ControlLayout::depth);
        // The bubble anchor sits 60 × factor from the left at mid-height: 30 at 0.5, and 39 at
        // 0.666 from 39.96.
        EXPECT_EQ (depth.bubbleAnchor->getAnchor(),
                   juce::Point<int> ((int) (60 * c.factor), depth.slider->getHeight() / 2)) << c.id;

        host.removeChildComponent (f.editor.get());
    }
}

TEST (OptionsMenu, SaveSizeAsDefaultWritesTheFactorForNewProcessors)
{
    struct Case { float scale; const char* text; int width, height; };

    for (const auto c : { Case { 0.5f, "0.5", 596, 216 }, Case { 0.666f, "0.666", 793, 288 },
                          Case { 1.0f, "1", 1192, 433 } })
    {
        EditorFixture f (c.scale);
        f.editor->optionsMenu.handleMenuResult (Items::saveSizeAsDefault);

        const auto file = getDataFolder().getChildFile (".uidefault");
        EXPECT_EQ (file.loadFileAsString(), c.text);
        // The file holds only the factor's text, byte for byte.
        EXPECT_EQ (file.getSize(), (juce::int64) strlen (c.text)) << "no line end, no byte-order mark";
        EXPECT_EQ (f.editor->scale, c.scale) << "the running editor does not change";

        // A processor made afterwards takes its size from the saved file, and its editor opens at
        // the matching pixel size.
        SolvanePhaserAudioProcessor next;
        EXPECT_FLOAT_EQ (next.getGuiSize(), c.scale);
        std::unique_ptr<juce::AudioProcessorEditor> editor (next.createEditor());
        EXPECT_EQ (editor->getWidth(), c.width);
        EXPECT_EQ (editor->getHeight(), c.height);
    }

    // The file is replaced whole, and nothing is left beside it.
    EditorFixture f (0.5f);
    f.editor->optionsMenu.handleMenuResult (Items::saveSizeAsDefault);
    // Changing scale directly stands in for a resized editor; the second save must replace "0.5"
    // with "1".
    f.editor->scale = 1.0f;
    f.editor->optionsMenu.handleMenuResult (Items::saveSizeAsDefault);
    EXPECT_EQ (orbm::Legacy::DefaultSizeFile::location().loadFileAsString(), "1");
    // A single file in the data folder shows the save leaves no backup or temporary file behind.
    EXPECT_EQ (getDataFolder().findChildFiles (juce::File::findFiles, false, "*").size(), 1);
}

TEST (OptionsMenu, DefaultSizeOutsideTheMenusSizesIsIgnored)
{
    // A hand-edited file: a factor the menu does not offer would make an editor
    // too small to use or too large to paint in time.
    struct Case { const char* text; float guiSize; };

    // "0.5" and "1" are menu sizes and are taken. "4", "1.5", "0.25" and "1e9" are not, so the
    // processor keeps its 0.666 default.
    for (const auto c : { Case { "0.5", 0.5f }, Case { "1", 1.0f }, Case { "4", 0.666f }, Case { "1.5", 0.666f },
                          Case { "0.25", 0.666f }, Case { "1e9", 0.666f } })
    {
        editor_test::TemporaryHome home;
        // create() makes the file, with any missing folders, inside the temporary home before it
        // is written.
        ASSERT_TRUE (orbm::Legacy::DefaultSizeFile::location().create().wasOk());
        ASSERT_TRUE (orbm::Legacy::DefaultSizeFile::location().replaceWithText (c.text));

        SolvanePhaserAudioProcessor p;
        EXPECT_FLOAT_EQ (p.getGuiSize(), c.guiSize) << c.text;
    }
}

TEST (OptionsMenu, PresetItemsApplyTheirDocuments)
{
    struct Case { int id; const char* parameter; float value; };

    const Case cases[] {
        { 1000, "manual", 1.0f },          // Deep Manual
        { 1000, "phase", 1.0f },
        { 1001, "manual", 0.0f },          // UK Pre-Brexshit
        { 1002, "lfo_shape", 4.0f },       // Random Plinks (1/4)
        { 2002, "lfo_amount", -100.0f },   // Tequila Jagerbomb
        { 3000, "poles", 10.0f },          // 16th Movement
        { 3001, "poles", 23.0f },          // Soft Doubler
        { 9, "stereo_width", 51.0f },      // Default
        { 9, "poles", 14.0f },
    };

    for (const auto& c : cases)
    {
        EditorFixture f;
        // Poles and manual are first moved to values that differ from, for example, Default's
        // poles of 14 and item 1001's manual of 0. Those expectations can then be met only by the
        // preset's own writes.
        f.setParameter ("poles", 64.0f);
        f.setParameter ("manual", 1.0f);
        f.editor->optionsMenu.handleMenuResult (c.id);
        EXPECT_FLOAT_EQ (f.parameterValue (c.parameter), c.value) << c.id << " " << c.parameter;
        EXPECT_FLOAT_EQ (f.processor.getGuiSize(), 0.666f) << "a preset never changes the size";
    }
}

TEST (OptionsMenu, EachPresetIdAppliesItsPresetAndOtherIdsApplyNone)
{
    EditorFixture f;
    writePreset (getUserPresetsFolder().getChildFile ("Mine.xml"), {});
    f.processor.refreshUserPresets();

    struct Case { int id; const char* applied; };
    // Rows run in order on one editor. After the user preset 1000000, the IDs 0, 8, 4 and 999
    // leave it as the applied preset.
    const Case cases[] {
        { 9,       "Default" },
        { 1002,    "Random Plinks (1/4)" },
        { 2001,    "Subtle Square" },
        { 3000,    "16th Movement" },
        { 1000000, "Mine" },
        { 0,       "Mine" },   // dismissed: the last preset stays the applied one
        { 8,       "Mine" },
        { 4,       "Mine" },
        { 999,     "Mine" },
    };

    for (const auto& c : cases)
    {
        f.editor->optionsMenu.handleMenuResult (c.id);
        EXPECT_EQ (f.processor.getAppliedPreset().getName(), c.applied) << c.id;
    }
}

TEST (OptionsMenu, DismissalAndUnknownIdsChangeNothing)
{
    EditorFixture f;
    f.setParameter ("depth", 12.0f);
    const auto before = allValues (f.processor);
    f.editor->optionsMenu.lastPresetName = "Kept";

    // Includes ID 10, just past Default, and negative IDs, none of which name an item.
    for (const auto id : { 0, 8, 10, 999, -1, -1000 })
    {
        f.editor->optionsMenu.handleMenuResult (id);
        EXPECT_EQ (allValues (f.processor), before) << id;
        // 793 × 288 is the fixture's 0.666 size, so no ID resized the editor.
        EXPECT_EQ (f.editor->getBounds(), juce::Rectangle<int> (0, 0, 793, 288)) << id;
        EXPECT_FALSE (f.editor->modal.isVisible()) << id;
    }

    EXPECT_EQ (f.editor->optionsMenu.lastPresetName, "Kept");
    // Unknown IDs never reach the save-size item either, so no default-size file appears.
    EXPECT_FALSE (getDataFolder().getChildFile (".uidefault").exists());
}

TEST (OptionsMenu, AboutOpensInTheModalBelowTheVisibleArea)
{
    // The About fills the panel right of its picture, which takes a third of
    // the panel's height in width, plus a 20-pixel gap.
    struct Case { float scale; int bodyWidth, bodyHeight; juce::Rectangle<int> about; };

    // The picture takes a third of the body's height plus 20. At height 250 that is 83 + 20 = 103,
    // leaving 400 − 103 = 297 for the About. At 196 it is 65 + 20 = 85, leaving 315.
    for (const auto c : { Case { 1.0f, 400, 250, { 103, 0, 297, 250 } },
                          Case { 0.666f, 400, 250, { 103, 0, 297, 250 } },
                          Case { 0.5f, 400, 196, { 85, 0, 315, 196 } } })
    {
        EditorFixture f (c.scale);

        // Opening twice checks that the second showing resets state the first one changed, such as
        // the scroll position.
        for (int showing = 0; showing < 2; ++showing)
        {
            f.editor->optionsMenu.handleMenuResult (Items::about);

            auto& modal = f.editor->modal;
            EXPECT_TRUE (modal.isVisible());
            EXPECT_EQ (modal.body.flags, 68);
            EXPECT_EQ (modal.body.content, &f.editor->about);
            EXPECT_EQ (modal.body.getWidth(), c.bodyWidth) << c.scale;
            EXPECT_EQ (modal.body.getHeight(), c.bodyHeight) << c.scale;
            EXPECT_EQ (f.editor->about.getBounds(), c.about) << c.scale;
            EXPECT_FALSE (modal.okButton.isVisible());
            EXPECT_FALSE (modal.cancelButton.isVisible());
            EXPECT_TRUE (modal.reducedSnapshot.isValid());

            // The credits start just below the window, every time.
            auto& window = f.editor->about.window;
            EXPECT_GT (window.getHeight(), 0);
            // The scroll position starts at the window's height, so the credits begin just below
            // the visible area.
            EXPECT_EQ (window.scrollPosition, (float) window.getHeight());

            // A left click on the veil closes it again.
            const juce::Point<float> corner (2.0f, 2.0f);
            modal.mouseUp (widget_test::mouseEvent (modal, corner, widget_test::leftButton, corner));
            EXPECT_FALSE (modal.isVisible());

            // Moves the scroll away, so the next showing has to set it back.
            window.scrollPosition = -50.0f;
        }
    }
}

TEST (OptionsMenu, OnlyTheLeftButtonOpensTheMenu)
{
    EditorFixture f;
    auto& button = f.editor->optionsMenu;
    const auto children = f.editor->getNumChildComponents();
    const juce::Point<float> middle (10.0f, 5.0f);

    // A right-button release must not open the menu, so the editor gains no child.
    button.mouseUp (widget_test::mouseEvent (button, middle, widget_test::rightButton, middle));
    EXPECT_EQ (f.editor->getNumChildComponents(), children);

    // The menu opens inside the editor, as its child.
    button.mouseUp (widget_test::mouseEvent (button, middle, widget_test::leftButton, middle));
    // A left release opens the popup as one new child of the editor.
    EXPECT_EQ (f.editor->getNumChildComponents(), children + 1);

    // Closes the popup so it does not outlive the fixture's editor.
    juce::PopupMenu::dismissAllActiveMenus();
}

TEST (OptionsMenu, ButtonIsABoxedWhiteWord)
{
    EditorFixture f (1.0f);
    auto& button = f.editor->optionsMenu;
    const auto image = widget_test::render (button);

    // The corners (0, 0) and (60, 21) are the black box edge of a 61 × 22 button, and (3, 3) is
    // its dark fill.
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colour (0xff000000));
    EXPECT_EQ (image.getPixelAt (60, 21), juce::Colour (0xff000000));
    EXPECT_EQ (image.getPixelAt (3, 3), juce::Colour (0xff1c1c1c));
    EXPECT_EQ (button.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));

    // The word sits in the middle: white ink there, none at the ends.
    int whiteLeft = 61, whiteRight = -1;

    // The leftmost and rightmost bright pixels bound the word. Its midpoint must be within 2
    // pixels of x 30, and it must start past x 3.
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 61; ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.9f)
            {
                whiteLeft = juce::jmin (whiteLeft, x);
                whiteRight = juce::jmax (whiteRight, x);
            }

    ASSERT_GE (whiteRight, 0);
    EXPECT_NEAR ((whiteLeft + whiteRight) / 2.0, 30.0, 2.0);
    EXPECT_GT (whiteLeft, 3);
}
