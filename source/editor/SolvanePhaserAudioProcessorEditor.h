#pragma once

#include "AttachedControl.h"
#include "ControlLayout.h"
#include "HostParameterMenuOpener.h"
#include "ParameterIndicationOverlay.h"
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

    // Shows the value bubbles of the knobs and the mix slider on drag and hover,
    // pointing at a spot that depends on the current size; run again after
    // every size change.
    void configureValuePopups();

    AttachedControl* control (ControlLayout::Index index) const   { return controls[(size_t) index].get(); }

    // The LFO shape switch's value, turned into the oscillator's shape number.
    void lfoShapeSwitchMoved();

    SolvanePhaserAudioProcessor& processorRef;
    juce::AudioProcessorValueTreeState& tree;

    // In ControlLayout order: stereo_width first, gain last.
    std::array<std::unique_ptr<AttachedControl>, ControlLayout::numControls> controls;

    orbm::Legacy::OptionsMenu<SolvanePhaserAudioProcessor, SolvanePhaserAudioProcessorEditor> optionsMenu;
    std::shared_ptr<juce::TooltipWindow> tooltipWindow;
    juce::Image panelImage;
    float scale = 0.666f;

    std::vector<juce::String> presetCategories;
    std::vector<std::vector<juce::String>> presetNames;
    std::vector<std::vector<juce::String>> presetXml;

    // The host's side of the controls: its marks over them and its menu on a right click.
    std::unique_ptr<ParameterIndicationOverlay> indicationOverlay;
    std::unique_ptr<HostParameterMenuOpener> hostMenuOpener;

private:
    void createControl (ControlLayout::Index index);
    void createHostIndications();
    bool syncIsOn() const;
    void paintSpeedLabels (juce::Graphics& g);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SolvanePhaserAudioProcessorEditor)
};
