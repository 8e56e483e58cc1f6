#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class SolvanePhaserAudioProcessor;

// Stand-in editor: the framework's generic parameter view, until the designed
// editor replaces it.
class SolvanePhaserAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    SolvanePhaserAudioProcessorEditor (SolvanePhaserAudioProcessor& processor,
                                       juce::AudioProcessorValueTreeState& parameters);
    ~SolvanePhaserAudioProcessorEditor() override;

    void resized() override;

private:
    juce::GenericAudioProcessorEditor generic;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SolvanePhaserAudioProcessorEditor)
};
