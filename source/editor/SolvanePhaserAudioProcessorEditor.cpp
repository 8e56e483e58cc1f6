#include "SolvanePhaserAudioProcessorEditor.h"

#include "SolvanePhaserAudioProcessor.h"

SolvanePhaserAudioProcessorEditor::SolvanePhaserAudioProcessorEditor (SolvanePhaserAudioProcessor& processor,
                                                                      juce::AudioProcessorValueTreeState&)
    : juce::AudioProcessorEditor (processor),
      generic (processor)
{
    addAndMakeVisible (generic);
    setSize (1192 * 2 / 3, 433 * 2 / 3);
}

SolvanePhaserAudioProcessorEditor::~SolvanePhaserAudioProcessorEditor() = default;

void SolvanePhaserAudioProcessorEditor::resized()
{
    generic.setBounds (getLocalBounds());
}
