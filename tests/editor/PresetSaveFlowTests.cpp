// "Save preset..." from the menu to the file on disk, through the framework's
// own save dialog (the one used when the system offers no dialog program).

#include "editor/EditorTestSupport.h"
#include "editor/MessageLoop.h"
#include "editor/XErrorsTolerated.h"

#include "OptionsMenuItems.h"
#include "PresetFileDialog.h"

#include <gtest/gtest.h>

using namespace editor_test;
namespace Items = orbm::Legacy::OptionsMenuItems;

namespace
{
    // Runs `which` with the name. The program counts as installed only if `which` started and
    // printed a non-empty path, so a failed start also reads as not installed.
    bool programIsInstalled (const char* name)
    {
        juce::ChildProcess which;
        return which.start (juce::StringArray ("which", name)) && which.readAllProcessOutput().trim().isNotEmpty();
    }

    // Searches depth first through the whole subtree, not just direct children. It returns the
    // first component of type T that passes the optional predicate, checking a child before that
    // child's own descendants, and returns nullptr if none matches.
    template <typename T>
    T* findChild (juce::Component& parent, const std::function<bool (T&)>& matches = {})
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* c = dynamic_cast<T*> (child))
                if (! matches || matches (*c))
                    return c;

            if (auto* found = findChild<T> (*child, matches))
                return found;
        }

        return nullptr;
    }

    // Looks only at the desktop's top-level components, not their children, and returns the first
    // one of type T, so dialogs and alerts are found as separate windows.
    template <typename T>
    T* findOnDesktop()
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* c = dynamic_cast<T*> (desktop.getComponent (i)))
                return c;

        return nullptr;
    }

    // Opens "Save preset...", types the name into the framework's dialog and
    // presses its Save button, then answers its own question about an existing
    // file, if it asks one, with Overwrite.
    void saveThroughTheDialog (EditorFixture& f, const juce::String& typedName)
    {
        // The menu result opens the save dialog on a later message, so the loop below has to pump
        // messages before the dialog can be found.
        f.editor->optionsMenu.handleMenuResult (Items::savePreset);

        juce::FileChooserDialogBox* dialog = nullptr;
        // The predicate stores each lookup in dialog, so the dialog found on the pass that ends
        // the wait is the one used below.
        ASSERT_TRUE (runMessagesUntil ([&] { return (dialog = findOnDesktop<juce::FileChooserDialogBox>()) != nullptr; }))
            << "the save dialog did not open";

        auto* browser = findChild<juce::FileBrowserComponent> (*dialog);
        ASSERT_NE (browser, nullptr);
        // Typing goes straight into the browser's filename field, so the dialog sees exactly the
        // text of the case.
        browser->setFileName (typedName);

        auto* save = findChild<juce::TextButton> (*dialog, [] (juce::TextButton& b) { return b.getButtonText() == "Save"; });
        ASSERT_NE (save, nullptr);
        save->triggerClick();

        // On every pass, any alert offering Overwrite is clicked. The wait ends once the dialog
        // has left the desktop, whether or not an alert appeared.
        runMessagesUntil ([&]
        {
            if (auto* alert = findOnDesktop<juce::AlertWindow>())
                if (auto* overwrite = findChild<juce::TextButton> (*alert, [] (juce::TextButton& b) { return b.getButtonText() == "Overwrite"; }))
                    overwrite->triggerClick();

            return findOnDesktop<juce::FileChooserDialogBox>() == nullptr;
        });
        ASSERT_EQ (findOnDesktop<juce::FileChooserDialogBox>(), nullptr) << "the save dialog stays open";
        // A predicate that never holds makes this simply pump messages up to the given limit of
        // 100, so the work queued after the dialog closes (writing and listing) can finish before
        // the checks.
        runMessagesUntil ([] { return false; }, 100);
    }

    void answerTheModal (EditorFixture& f, bool replace)
    {
        auto& modal = f.editor->modal;
        // This modal is the editor's own question, separate from the framework's AlertWindow
        // handled above. `replace` picks its ok button, otherwise its cancel button, and the
        // helper then waits until the modal is hidden.
        ASSERT_TRUE (modal.isVisible()) << "nobody was asked";
        (replace ? static_cast<juce::Button&> (modal.okButton) : static_cast<juce::Button&> (modal.cancelButton)).triggerClick();
        runMessagesUntil ([&] { return ! modal.isVisible(); });
    }
}

TEST (PresetSaveFlow, TheFrameworksDialogSavesAListedXmlFile)
{
    // The test stops rather than passing vacuously when either dialog program would take over from
    // the framework's dialog.
    ASSERT_FALSE (programIsInstalled ("zenity") || programIsInstalled ("kdialog"))
        << "this test drives the framework's own save dialog, which is only used when neither zenity nor kdialog "
           "is installed";

    struct Case
    {
        const char* typed;
        const char* written;
        const char* listed;
    };

    // Each case gives what is typed, the file that must appear and the name the preset list must
    // show. For example "My.Preset" gains ".xml" while "Shouting.XML" is written as typed and
    // listed as "Shouting".
    const Case cases[] {
        { "Expensive Diamond",   "Expensive Diamond.xml",  "Expensive Diamond" },
        { "Version 1.2 (warm)",  "Version 1.2 (warm).xml", "Version 1.2 (warm)" },   // dots stay part of the name
        { "My.Preset",           "My.Preset.xml",          "My.Preset" },
        { "Shouting.XML",        "Shouting.XML",           "Shouting" },             // an extension in any case stays
        { "Plain.xml",           "Plain.xml",              "Plain" },
    };

    // Opening the dialog windows on a bare X server would otherwise end the process on the first X
    // error.
    XErrorsTolerated xErrors;
    EditorFixture f;
    // One distinct value, 12, is written into every saved file and checked at 125 in its exact XML
    // form.
    f.setParameter ("poles", 12.0f);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        saveThroughTheDialog (f, c.typed);

        const auto file = getUserPresetsFolder().getChildFile (c.written);
        EXPECT_TRUE (file.existsAsFile());
        EXPECT_TRUE (file.loadFileAsString().contains ("<PARAM id=\"poles\" value=\"12.0\"/>"));
        // The name must be among the processor's user presets right after the save, without an
        // explicit refresh.
        EXPECT_NE (std::find (f.processor.getUserPresetNames().begin(), f.processor.getUserPresetNames().end(), c.listed),
                   f.processor.getUserPresetNames().end());
    }

    juce::Array<juce::File> files;
    getUserPresetsFolder().findChildFiles (files, juce::File::findFiles, false, "*");
    // Five cases must leave exactly five files, so a stray second file or an extra extension on
    // any name shows up here.
    EXPECT_EQ (files.size(), (int) std::size (cases)) << "nothing else was written";
}

TEST (PresetSaveFlow, AnExistingPresetIsReplacedOnlyWhenTheUserSaysSo)
{
    XErrorsTolerated xErrors;
    EditorFixture f;
    const auto existing = getUserPresetsFolder().getChildFile ("Warm.xml");
    existing.replaceWithText ("the user's own preset");
    // The listing is refreshed so "Warm" is a known preset before the first save.
    f.processor.refreshUserPresets();
    f.setParameter ("poles", 20.0f);

    // The dialog asked about "Warm", which does not exist; "Warm.xml" does.
    saveThroughTheDialog (f, "Warm");
    // Declining leaves the user's text untouched, and the list still holds the single name "Warm",
    // with no duplicate.
    answerTheModal (f, false);
    EXPECT_EQ (existing.loadFileAsString(), "the user's own preset");
    EXPECT_EQ (f.processor.getUserPresetNames(), (std::vector<juce::String> { "Warm" }));

    // The same typed name again, this time answered with replace, so the file now carries poles
    // 20.
    saveThroughTheDialog (f, "Warm");
    answerTheModal (f, true);
    EXPECT_TRUE (existing.loadFileAsString().contains ("<PARAM id=\"poles\" value=\"20.0\"/>"));

    // Named with its extension, the dialog asks itself; nobody asks twice.
    f.setParameter ("poles", 30.0f);
    // With the extension typed, the dialog's own overwrite alert is answered by
    // saveThroughTheDialog, and the editor's modal must stay hidden.
    saveThroughTheDialog (f, "Warm.xml");
    EXPECT_FALSE (f.editor->modal.isVisible());
    EXPECT_TRUE (existing.loadFileAsString().contains ("<PARAM id=\"poles\" value=\"30.0\"/>"));
}

TEST (PresetSaveFlow, BothDialogsCarryATitleAndAFrameAndFollowTheEditorsScale)
{
    XErrorsTolerated xErrors;

    for (const auto hostScale : { 1.0f, 2.0f })
    {
        for (const auto [item, title] : { std::pair { Items::savePreset, "Save preset" },
                                          std::pair { Items::loadPreset, "Load preset" } })
        {
            SCOPED_TRACE (juce::String (title) + " at " + juce::String (hostScale));
            // The fixture starts at scale 1, and the host scale is applied separately at 172, so
            // only the host scale varies between passes.
            EditorFixture f (1.0f);
            f.editor->setScaleFactor (hostScale);
            // Turning off the system dialog makes the menu open PresetFileDialog, which this test
            // inspects.
            f.editor->optionsMenu.useSystemDialog = false;
            f.editor->optionsMenu.handleMenuResult (item);

            PresetFileDialog* dialog = nullptr;
            ASSERT_TRUE (runMessagesUntil ([&] { return (dialog = findOnDesktop<PresetFileDialog>()) != nullptr; }))
                << "no dialog opened";

            EXPECT_EQ (dialog->getName(), title);
            EXPECT_TRUE (dialog->isUsingNativeTitleBar()) << "the window manager frames it";
            ASSERT_NE (dialog->getPeer(), nullptr);
            // Besides the component's own flag, the peer's style flags must request a title bar
            // from the window manager.
            EXPECT_NE (dialog->getPeer()->getStyleFlags() & juce::ComponentPeer::windowHasTitleBar, 0);
            EXPECT_FLOAT_EQ (dialog->getDesktopScaleFactor(), hostScale);

            // Its window is as many times larger than its layout as the editor's.
            const auto windowWidth = dialog->getPeer()->getBounds().getWidth();
            // The window may differ from layout width times host scale by up to 2 pixels, so a
            // 400-wide layout at scale 2 must give 798 to 802.
            EXPECT_NEAR (windowWidth, dialog->getWidth() * hostScale, 2.0f) << windowWidth << " for " << dialog->getWidth();

            // Ends the dialog as a cancel, with result 0, and the wait checks that it leaves the
            // desktop.
            dialog->exitModalState (0);
            EXPECT_TRUE (runMessagesUntil ([] { return findOnDesktop<PresetFileDialog>() == nullptr; }))
                << "the dialog stays after it was cancelled";
        }
    }
}
