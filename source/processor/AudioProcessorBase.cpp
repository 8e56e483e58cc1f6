/*
 * Extends the framework processor with a list of user preset names. The list is filled at
 * construction and rebuilt on demand from the user presets folder's "*.xml" files, sorted
 * case-insensitively by full path.
 */
#include "AudioProcessorBase.h"

#include "PresetFolders.h"

namespace orbm::Legacy
{
AudioProcessorBase::AudioProcessorBase (const BusesProperties& buses)
    : juce::AudioProcessor (buses)
{
    refreshUserPresets();
}

AudioProcessorBase::~AudioProcessorBase() = default;

void AudioProcessorBase::refreshUserPresets()
{
    // Cleared first, so a refresh replaces the list rather than appending to it.
    userPresetNames.clear();

    auto files = getUserPresetsFolder().findChildFiles (juce::File::findFiles, false, "*.xml",
                                                        juce::File::FollowSymlinks::yes);

    // Full paths compared in upper case: case is ignored and "_" sorts after the letters.
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
    {
        return a.getFullPathName().toUpperCase().compare (b.getFullPathName().toUpperCase()) < 0;
    });

    for (const auto& file : files)
        userPresetNames.push_back (file.getFileNameWithoutExtension());
}
}
