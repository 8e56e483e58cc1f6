#pragma once

#include <juce_core/juce_core.h>

// Where a preset chosen in a save dialog ends up. Only "*.xml" files are listed
// as user presets, and not every dialog adds the extension itself, so a name
// without it gets it here.
namespace PresetSaveTarget
{
    // The chosen file when its name ends in ".xml" (in any case), otherwise the
    // same name with ".xml" appended: "My.Preset" becomes "My.Preset.xml",
    // never "My.xml".
    juce::File withPresetExtension (const juce::File& chosen);

    // True when writing would replace a file nobody was asked about: the
    // dialog confirmed the name it showed, but the extension was added
    // afterwards and a file of that name is already there.
    bool replacesUnconfirmedFile (const juce::File& chosen, const juce::File& target);
}
