#pragma once

#include <juce_core/juce_core.h>

// The preset files behind the names of the "User presets" list.
namespace UserPresetFiles
{
    // The file "<name>.xml" directly inside the folder, or an invalid file when
    // the name is not a plain file name (a path separator in it, say) and would
    // lead somewhere else.
    juce::File fileForListedName (const juce::File& folder, const juce::String& name);

    // The whole text of the listed preset, or empty text when the name leads
    // nowhere or the file is missing or unreadable.
    juce::String readListedPreset (const juce::File& folder, const juce::String& name);
}
