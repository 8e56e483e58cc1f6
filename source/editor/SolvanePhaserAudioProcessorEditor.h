#pragma once

#include "AttachedControl.h"
#include "ControlLayout.h"
#include "EditorInteraction.h"
#include "ValueBubble.h"
#include "legacy/AudioProcessorEditorWithModals.h"
#include "legacy/OptionsMenu.h"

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

    // Tab moves through the controls in panel order; nothing takes the
    // keyboard focus unless a control is clicked or tabbed to.
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

    // Shows the value bubbles of the knobs and the mix slider on drag and hover,
    // beside the control, pointing at a spot that depends on the current size;
    // run again after every size change.
    void configureValuePopups();

    AttachedControl* control (ControlLayout::Index index) const   { return controls[(size_t) index].get(); }

    // The LFO shape switch's value, turned into the oscillator's shape number.
    void lfoShapeSwitchMoved();

    SolvanePhaserAudioProcessor& processorRef;
    juce::AudioProcessorValueTreeState& tree;

    // Declared before the controls, whose bubble anchors refer to it.
    ValueBubble valueBubble;

    // In ControlLayout order: stereo_width first, gain last.
    std::array<std::unique_ptr<AttachedControl>, ControlLayout::numControls> controls;

    orbm::Legacy::OptionsMenu<SolvanePhaserAudioProcessor, SolvanePhaserAudioProcessorEditor> optionsMenu;
    std::shared_ptr<juce::TooltipWindow> tooltipWindow;
    juce::Image panelImage;
    float scale = 0.666f;

    std::vector<juce::String> presetCategories;
    std::vector<std::vector<juce::String>> presetNames;
    std::vector<std::vector<juce::String>> presetXml;

    // Keyboard, focus and value typing; made last and gone first.
    std::unique_ptr<EditorInteraction> interaction;

private:
    void createControl (ControlLayout::Index index);
    bool syncIsOn() const;
    void paintSpeedLabels (juce::Graphics& g);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SolvanePhaserAudioProcessorEditor)
};
