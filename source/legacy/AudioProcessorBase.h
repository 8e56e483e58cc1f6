#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace orbm::Legacy
{
// The maker's common processor base: the framework processor plus the list of
// user presets found in the user presets folder.
class AudioProcessorBase : public juce::AudioProcessor
{
public:
    explicit AudioProcessorBase (const BusesProperties& buses);
    ~AudioProcessorBase() override;

    // Rebuilds userPresetNames from the "*.xml" files in the user presets folder.
    void refreshUserPresets();

    std::vector<juce::String> userPresetNames;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioProcessorBase)
};
}
