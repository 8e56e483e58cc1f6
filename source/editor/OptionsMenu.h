#pragma once

#include "DefaultSizeFile.h"
#include "OptionsMenuItems.h"
#include "OptionsButtonLook.h"
#include "AppliedPreset.h"
#include "FactoryPresets.h"
#include "PresetCatalogue.h"
#include "PresetFile.h"
#include "PresetFileDialog.h"
#include "PresetFolders.h"
#include "PresetSaveTarget.h"
#include "StateDocument.h"
#include "SuggestedPresetName.h"
#include "UserPresetFiles.h"
#include "Modal.h"
#include "ModalFlags.h"
#include "ModalSettings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace orbm::Legacy
{
// The "Options" button and the menu behind it: editor sizes, the default size
// for new editors, built-in and user presets, preset files and the About panel.
//
// P is the processor: it offers `getGuiSize`, `getParameterTree`, `loadPresetXml`,
// `applyBuiltInPreset`, `applyPresetFile`, `getAppliedPreset`, `getUserPresetNames`
// and `refreshUserPresets`. E is the editor: it offers
// `scale`, `configureValuePopups`, the factory preset tables `presetCategories`
// and `presetNames`, the `modal` overlay and the `about` panel.
template <typename P, typename E>
class OptionsMenu : public juce::Component,
                    public juce::TooltipClient
{
public:
    OptionsMenu (P& p, E& e) : processor (p), editor (e) {}

    ~OptionsMenu() override = default;

    void mouseUp (const juce::MouseEvent& e) override
    {
        // The release of the pressed button still shows as down in a mouse-up.
        if (! e.mods.isLeftButtonDown())
            return;

        showMenu();
    }

    // Opens the menu below the button, as a click does (and Return or Space
    // on the focused button).
    void showMenu()
    {
        juce::Component::SafePointer<OptionsMenu> safeThis (this);

        buildMenu().showMenuAsync (juce::PopupMenu::Options()
                                       .withTargetComponent (this)
                                       .withParentComponent (&editor),
                                   [safeThis] (int result)
                                   {
                                       if (safeThis != nullptr)
                                           safeThis->handleMenuResult (result);
                                   });
    }

    void paint (juce::Graphics& g) override
    {
        OptionsButtonLook::paint (g, getLocalBounds(), editor.scale);
    }

    // Names the current preset, with "(modified)" once a parameter changed.
    juce::String getTooltip() override
    {
        return processor.getAppliedPreset().describe (processor);
    }

    // The whole menu as it is about to be shown.
    juce::PopupMenu buildMenu()
    {
        namespace Items = OptionsMenuItems;

        juce::PopupMenu menu;

        juce::PopupMenu sizeMenu;

        for (const auto& size : Items::sizes)
            sizeMenu.addItem (size.menuId, size.name, true, juce::approximatelyEqual (editor.scale, size.factor));

        sizeMenu.addSeparator();
        sizeMenu.addItem (Items::saveSizeAsDefault, "Save current size as default", true, false);
        menu.addSubMenu ("UI Size", sizeMenu);

        if (showPresetsMenu)
        {
            juce::PopupMenu presetsMenu;

            // The preset applied last is ticked while the parameters still hold its values.
            const auto current = currentPresetItem();

            if (showDefaultPresetItem)
                presetsMenu.addItem (Items::defaultPreset, "Default", true, current == Items::defaultPreset);

            for (size_t g = 0; g < editor.presetCategories.size(); ++g)
            {
                juce::PopupMenu groupMenu;

                if (g < editor.presetNames.size())
                    for (size_t p = 0; p < editor.presetNames[g].size(); ++p)
                    {
                        const auto id = FactoryPresets::menuIdFor ((int) g, (int) p);
                        groupMenu.addItem (id, editor.presetNames[g][p], true, current == id);
                    }

                presetsMenu.addSubMenu (editor.presetCategories[g], groupMenu);
            }

            if (! processor.getUserPresetNames().empty())
            {
                juce::PopupMenu userMenu;

                for (size_t i = 0; i < processor.getUserPresetNames().size(); ++i)
                    userMenu.addItem (Items::firstUserPreset + (int) i, processor.getUserPresetNames()[i], true,
                                      current == Items::firstUserPreset + (int) i);

                presetsMenu.addSubMenu ("User presets", userMenu);
            }

            presetsMenu.addSeparator();
            presetsMenu.addItem (Items::loadPreset, "Load preset...");
            presetsMenu.addItem (Items::savePreset, "Save preset...");
            menu.addSubMenu ("Presets", presetsMenu);
        }

        menu.addItem (Items::about, "About...");
        return menu;
    }

    // What a chosen item does; 0 (the menu was dismissed) and unknown ids do nothing.
    void handleMenuResult (int id)
    {
        namespace Items = OptionsMenuItems;

        for (const auto& size : Items::sizes)
            if (id == size.menuId)
                return applySize (size);

        if (id == Items::saveSizeAsDefault)
        {
            DefaultSizeFile::write (editor.scale);
        }
        else if (id == Items::about)
        {
            showAbout();
        }
        else if (id == Items::loadPreset)
        {
            doLoadPreset();
        }
        else if (id == Items::savePreset)
        {
            doSavePreset();
        }
        else if (id == Items::defaultPreset)
        {
            if (const auto* preset = PresetCatalogue::builtInForMenuId (id))
                processor.applyBuiltInPreset (*preset);

            lastPresetName = {};
        }
        else if (FactoryPresets::isGroupedMenuId (id))
        {
            if (const auto* preset = PresetCatalogue::builtInForMenuId (id))
                processor.applyBuiltInPreset (*preset);
        }
        else if (id >= Items::firstUserPreset)
        {
            applyUserPreset (id - Items::firstUserPreset);
        }
    }

    // Applies the listed user preset; a name that is gone from the list, or a
    // file that is gone from the folder, changes nothing.
    void applyUserPreset (int index)
    {
        if (index < 0 || (size_t) index >= processor.getUserPresetNames().size())
            return;

        juce::String whyNot;
        processor.applyPresetFile (UserPresetFiles::fileForListedName (getUserPresetsFolder(),
                                                                      processor.getUserPresetNames()[(size_t) index]),
                                   whyNot);
    }

    // The id of the item that stands for the current preset, or 0 when no
    // preset applied last still holds.
    int currentPresetItem() const
    {
        namespace Items = OptionsMenuItems;
        const auto& applied = processor.getAppliedPreset();

        if (! applied.isCurrent (processor))
            return 0;

        if (applied.getSource() == AppliedPreset::Source::builtIn)
        {
            const auto* preset = PresetCatalogue::builtInForKey (applied.getWhere());
            return preset != nullptr ? preset->menuId : 0;
        }

        const auto folder = getUserPresetsFolder();

        for (size_t i = 0; i < processor.getUserPresetNames().size(); ++i)
            if (UserPresetFiles::fileForListedName (folder, processor.getUserPresetNames()[i]).getFullPathName()
                == applied.getWhere())
                return Items::firstUserPreset + (int) i;

        return 0;
    }

    void doLoadPreset()
    {
        juce::Component::SafePointer<OptionsMenu> safeThis (this);
        const auto loaded = [safeThis] (const juce::File& file)
        {
            if (safeThis != nullptr && file != juce::File())
                safeThis->loadPresetFile (file);
        };

        if (! useSystemDialog)
            return openOwnDialog (PresetFileDialog::Mode::load, getUserPresetsFolder(), loaded);

        fileChooser = std::make_unique<juce::FileChooser> (PresetFileDialog::titleFor (PresetFileDialog::Mode::load),
                                                           getUserPresetsFolder(), "*.xml", true);

        fileChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                  [loaded] (const juce::FileChooser& chooser)
                                  {
                                      loaded (chooser.getResults().isEmpty() ? juce::File() : chooser.getResult());
                                  });
    }

    void doSavePreset()
    {
        juce::Component::SafePointer<OptionsMenu> safeThis (this);
        const auto chosen = [safeThis] (const juce::File& file)
        {
            if (safeThis != nullptr)
                safeThis->savePresetFile (file);
        };

        if (! useSystemDialog)
            return openOwnDialog (PresetFileDialog::Mode::save, proposedPresetFile(), chosen);

        fileChooser = std::make_unique<juce::FileChooser> (PresetFileDialog::titleFor (PresetFileDialog::Mode::save),
                                                           proposedPresetFile(), "*.xml", true);

        fileChooser->launchAsync (juce::FileBrowserComponent::saveMode
                                      | juce::FileBrowserComponent::canSelectFiles
                                      | juce::FileBrowserComponent::warnAboutOverwriting,
                                  [chosen] (const juce::FileChooser& chooser)
                                  {
                                      const auto results = chooser.getResults();
                                      chosen (results.isEmpty() ? juce::File() : results[0]);
                                  });
    }

    // The end of "Load preset...": applies the file and remembers its name, also
    // when its text was no preset of this plug-in.
    void loadPresetFile (const juce::File& file)
    {
        juce::String whyNot;
        processor.applyPresetFile (file, whyNot);
        lastPresetName = file.getFileNameWithoutExtension();
    }

    // The end of "Save preset...": writes the current parameters to the chosen
    // file, if any, and in every case lists the user presets again. A name
    // without ".xml" gets it, or the preset would never be listed; when that
    // makes it the name of an existing file, which the dialog did not ask
    // about, the user is asked before it is replaced.
    void savePresetFile (const juce::File& chosen)
    {
        const auto target = PresetSaveTarget::withPresetExtension (chosen);

        if (PresetSaveTarget::replacesUnconfirmedFile (chosen, target))
            return askBeforeReplacing (target);

        writePresetFile (target);
    }

    void writePresetFile (const juce::File& file)
    {
        if (file != juce::File())
            if (auto document = StateDocument::fromCurrentTree (processor.getParameterTree()))
                PresetFile::write (*document, file);

        processor.refreshUserPresets();
    }

    // What the save dialog starts on: the last loaded preset's name, or a new
    // suggested one, in the user presets folder. No extension is added.
    juce::File proposedPresetFile() const
    {
        const auto name = lastPresetName.isNotEmpty() ? lastPresetName : makeRandomPresetName();

        // Joined by hand: getChildFile() would read a leading "~" as a home folder.
        return juce::File (getUserPresetsFolder().getFullPathName() + juce::File::getSeparatorString() + name);
    }

    P& processor;
    E& editor;
    bool showDefaultPresetItem = true;
    bool showPresetsMenu = true;
    std::unique_ptr<juce::FileChooser> fileChooser;
    // The system's own file dialog (zenity or kdialog on Linux) where there is
    // one; otherwise ours, which follows the editor's scale.
    bool useSystemDialog = juce::FileChooser::isPlatformDialogAvailable();
    std::unique_ptr<PresetFileDialog> fileDialog;
    juce::String lastPresetName;

private:
    void openOwnDialog (PresetFileDialog::Mode mode, const juce::File& start, std::function<void (const juce::File&)> onClose)
    {
        fileChooser.reset();
        fileDialog = std::make_unique<PresetFileDialog> (mode, start, editor);
        fileDialog->launch (std::move (onClose));
    }

    void applySize (const OptionsMenuItems::Size& size)
    {
        editor.scale = size.factor;
        processor.setGuiSize (size.factor);
        editor.setBounds (editor.getX(), editor.getY(), size.width, size.height);
        editor.configureValuePopups();
    }

    void askBeforeReplacing (const juce::File& target)
    {
        ModalSettings settings;
        settings.title = "Replace preset?";
        settings.text = "A preset named \"" + target.getFileNameWithoutExtension()
                      + "\" already exists. Replace it with the current settings?";
        settings.flags = ModalFlags::title | ModalFlags::text | ModalFlags::okButton | ModalFlags::cancelButton;
        settings.width = juce::jmin (editor.getWidth() - 20, 340);
        editor.modal.show (settings);

        // Set after show(), which reports any earlier question as replaced.
        juce::Component::SafePointer<OptionsMenu> safeThis (this);
        editor.modal.onResult = [safeThis, target] (orbm::Modal::results result, orbm::Modal*)
        {
            if (safeThis == nullptr)
                return;

            if (result == orbm::Modal::results::ok)
                safeThis->writePresetFile (target);
            else
                safeThis->processor.refreshUserPresets();
        };
    }

    void showAbout()
    {
        namespace Items = OptionsMenuItems;

        auto* top = editor.getTopLevelComponent();
        const auto snapshot = top->createComponentSnapshot (top->getLocalBounds(), true, 1.0f);

        ModalSettings settings;
        settings.background = &snapshot;
        settings.flags = Items::aboutModalFlags;
        settings.width = juce::jmin (editor.getWidth(), Items::aboutMaxWidth) - Items::aboutMargin;
        settings.height = juce::jmin (editor.getHeight(), Items::aboutMaxHeight) - Items::aboutMargin;
        settings.content = &editor.about;
        settings.instant = false;

        editor.modal.show (settings);

        // Every showing starts with the credits just below the visible area.
        editor.about.window.scrollPosition = (float) editor.about.window.getHeight();
    }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OptionsMenu)
};
}
