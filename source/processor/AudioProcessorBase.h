#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

struct SolvanePhaserAudioProcessorProbe;

namespace orbm::Legacy
{
// The maker's common processor base: the framework processor plus the list of
// user presets found in the user presets folder.
class AudioProcessorBase : public juce::AudioProcessor
{
public:
    explicit AudioProcessorBase (const BusesProperties& buses);
    ~AudioProcessorBase() override;

    // Rebuilds the list from the "*.xml" files in the user presets folder.
    void refreshUserPresets();

    // The user presets' names, as the options menu lists them.
    const std::vector<juce::String>& getUserPresetNames() const noexcept   { return userPresetNames; }

private:
    friend struct ::SolvanePhaserAudioProcessorProbe;

    std::vector<juce::String> userPresetNames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioProcessorBase)
};
}
