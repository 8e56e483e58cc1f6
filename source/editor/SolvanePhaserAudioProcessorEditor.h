#pragma once

#include "AttachedControl.h"
#include "ControlLayout.h"
#include "HostParameterMenuOpener.h"
#include "HoverTooltip.h"
#include "ParameterIndicationOverlay.h"
#include "ReadAheadWindowEvents.h"
#include "StandaloneWindowButton.h"
#include "EditorInteraction.h"
#include "EmbeddedKeyboardFocus.h"
#include "ValueBubble.h"
#include "AudioProcessorEditorWithModals.h"
#include "OptionsMenu.h"
#include "PictureCache.h"

#include <array>
#include <memory>
#include <vector>

class SolvanePhaserAudioProcessor;

// The plug-in's window: the panel picture, fourteen controls bound to the
// parameters, the "Options" button and, hidden above them, the modal overlay
// for the About panel. Everything is laid out at one size factor, `scale`.
class SolvanePhaserAudioProcessorEditor : public orbm::Legacy::AudioProcessorEditorWithModals
{
public:
    SolvanePhaserAudioProcessorEditor (SolvanePhaserAudioProcessor& p, juce::AudioProcessorValueTreeState& tree);
    ~SolvanePhaserAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void setScaleFactor (float newScale) override;

    // Tab moves through the controls in panel order; no control takes the
    // keyboard focus unless it is clicked or tabbed to (the editor keeps it
    // itself when it gets it).
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

    // Shows the value bubbles of the knobs and the mix slider on drag and hover,
    // beside the control, pointing at a spot that depends on the current size;
    // run again after every size change.
    void configureValuePopups();

    AttachedControl* control (ControlLayout::Index index) const   { return controls[(size_t) index].get(); }

    // The panel's captions of every control but the slider's own, where its
    // value bubble must not go.
    std::vector<juce::Rectangle<int>> labelsAroundOtherThan (const juce::Slider& slider) const;

    // The LFO shape switch's value, turned into the oscillator's shape number.
    void lfoShapeSwitchMoved();

    SolvanePhaserAudioProcessor& processorRef;
    juce::AudioProcessorValueTreeState& tree;

    // The process's pictures, held while the editor is open; made before the
    // controls take theirs from it and kept until they are gone.
    std::shared_ptr<orbm::UIKit::PictureCache> pictures;
    // Declared before the controls, whose bubble anchors refer to it.
    ValueBubble valueBubble;

    // In ControlLayout order: stereo_width first, gain last.
    std::array<std::unique_ptr<AttachedControl>, ControlLayout::numControls> controls;

    orbm::Legacy::OptionsMenu<SolvanePhaserAudioProcessor, SolvanePhaserAudioProcessorEditor> optionsMenu;
    HoverTooltip tooltip { *this };
    juce::Image panelImage;
    float scale = 0.666f;

    // The pictures the editor and its controls draw from, chosen by the
    // effective scale: `scale` times the scale of the window it is shown in.
    orbm::UIKit::PictureSet pictureSet = orbm::UIKit::PictureSet::normal;
    float effectiveScale() const;
    void updatePictureSet();

    std::vector<juce::String> presetCategories;
    std::vector<std::vector<juce::String>> presetNames;

    // The host's side of the controls: its marks over them and its menu on a right click.
    std::unique_ptr<ParameterIndicationOverlay> indicationOverlay;
    std::unique_ptr<HostParameterMenuOpener> hostMenuOpener;
    // In the stand-alone application only: names the window's own button,
    // and hands on the window's events that its menus and dialogs left unread.
    std::unique_ptr<StandaloneWindowButton> standaloneButton;
    std::unique_ptr<ReadAheadWindowEvents> readAheadEvents;
    // In the VST3 only, whose editor sits in the framework's window inside the
    // host's: the clicked control gets the keyboard under a window manager (the
    // CLAP and LV2 windows of ours do this for the whole window).
    std::unique_ptr<solvane::embedding::EmbeddedKeyboardFocus> embeddedFocus;
    // Keyboard, focus and value typing; made last and gone first.
    std::unique_ptr<EditorInteraction> interaction;

private:
    void createControl (ControlLayout::Index index);
    void createHostIndications();
    bool syncIsOn() const;
    void paintSpeedLabels (juce::Graphics& g);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SolvanePhaserAudioProcessorEditor)
};
