#include "PresetSaveTarget.h"

namespace PresetSaveTarget
{
juce::File withPresetExtension (const juce::File& chosen)
{
    if (chosen == juce::File() || chosen.getFileName().endsWithIgnoreCase (".xml"))
        return chosen;

    // Appended to the whole path: withFileExtension() would replace whatever
    // follows the last dot of the name.
    return juce::File (chosen.getFullPathName() + ".xml");
}

bool replacesUnconfirmedFile (const juce::File& chosen, const juce::File& target)
{
    return target != chosen && target.exists();
}
}
